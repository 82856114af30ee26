#pragma once
// Numbers and flags written into log lines the way the game has always written them.

#include <string>

namespace game {

/// A float with up to seven significant digits and no trailing zeros ("0.25", "3", "-1.5").
std::string to_text(float value);
/// "True" or "False".
std::string to_text(bool value);

} // namespace game
