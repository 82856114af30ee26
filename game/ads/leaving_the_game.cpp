/*
 * Sends the player to pages outside the game. A store address is handed to the gate to open, while
 * the policy waits in the gate's callback and then goes to the page opener, with a fallback that
 * shows the installed page's text in a dialog.
 */
#include "game/ads/leaving_the_game.hpp"

#include "engine/core/errors.hpp"
#include "engine/core/log.hpp"
#include "engine/services/dialogs.hpp"
#include "engine/services/grown_up_gate.hpp"
#include "engine/services/html_text.hpp"
#include "engine/services/page_opener.hpp"
#include "engine/services/text_page.hpp"
#include "engine/services/web.hpp"
#include "game/shell/scene_lookup.hpp"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace game {
namespace {

// Looks the service up at each use and ends the current step when it is missing, so callers get a
// valid reference.
template <class Service>
Service& platform_part(const char* what) {
    auto* part = engine().service<Service>();
    if (!part) eng::abort_step(std::string("there is no ") + what);
    return *part;
}

std::string installed_policy() {
    const std::filesystem::path page =
        std::filesystem::path(engine().assets()) / "policy" / "privacy-policy.html";
    std::error_code ec;
    // With the error code this does not throw on failure; the path is then used as it was built.
    const std::filesystem::path absolute = std::filesystem::absolute(page, ec);
    return (ec ? page : absolute).lexically_normal().string();
}

/// The installed page's text in a dialog: its first line is the title.
void show_policy_text(const std::string& page) {
    std::ifstream in(page);
    std::stringstream html;
    html << in.rdbuf();
    std::string text = eng::html_text(html.str());
    if (!in || text.empty()) {
        eng::log::error("the privacy policy cannot be read from " + page);
        return;
    }
    std::string title = text.substr(0, text.find('\n'));
    // "Policy\nText" gives the title "Policy" and the body "Text"; without a line break the whole
    // text is the title.
    std::string body = title.size() < text.size() ? text.substr(title.size() + 1) : "";
    eng::show_text_page(platform_part<eng::Dialogs>("dialog layer"), title, body);
}

} // namespace

void open_store_page(const std::string& package) {
    if (auto url = eng::store_page_url(package))
        platform_part<eng::GrownUpGate>("grown-up gate").open_url(*url);
}

void visit_privacy_policy(const std::string& address) {
    // Captured by value, since the caller's string may be gone when the gate is answered.
    platform_part<eng::GrownUpGate>("grown-up gate").ask([address] {
        const std::string installed = installed_policy();
        platform_part<eng::PageOpener>("page opener")
            .open(address.empty() ? installed : address,
                  [installed] { show_policy_text(installed); });
    });
}

} // namespace game
