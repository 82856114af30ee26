#include "game/autoplay/player.hpp"
#include "game/autoplay/scene_plays.hpp"

namespace game::autoplay {

void play_splash(Player&) {
    // The splash leads to the menu by itself.
}

void play_menu(Player& p) {
    // A first run shows the policy panel before the menu can be used.
    p.wait_until("the policy panel or the play button",
                 [&] { return p.usable("PolicyAcceptBtn") || p.usable("PlayBtn"); });
    if (p.usable("PolicyAcceptBtn")) p.press("PolicyAcceptBtn");
    p.press("PlayBtn");
}

void play_news(Player& p) {
    // The news flash plays to its end before the next button comes.
    p.press("NextBtn");
}

} // namespace game::autoplay
