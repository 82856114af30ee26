#pragma once
// Everything that leaves the game waits behind the grown-up gate: the store page and the
// privacy policy open only once a grown-up has answered it.

#include <string>

namespace game {

/// The app store's page of `package`, once the gate is passed.
void open_store_page(const std::string& package);

/// The privacy policy, once the gate is passed: at `address` when one is set, else the page
/// installed with the game (policy/privacy-policy.html in the assets); its text is shown in
/// the game when nothing can show either.
void visit_privacy_policy(const std::string& address);

} // namespace game
