#include "game/ads/rating.hpp"

#include "engine/core/engine.hpp"
#include "engine/physics/collider.hpp"
#include "engine/services/rating_prompt.hpp"

namespace game {
namespace {

eng::RatingPrompt& prompt() {
    auto* p = eng::current_engine().service<eng::RatingPrompt>();
    if (!p) eng::abort_step("there is no rating prompt");
    return *p;
}

} // namespace

void offer_rating_prompt() {
    bool shown = prompt().show_if_allowed();
    eng::current_engine().require("boxcol").require<eng::Collider>().set_enabled(shown);
}

eng::Reaches rating_prompt_reaches() {
    return {eng::reach<eng::Collider>("boxcol")};
}

void ask_for_rating() {
    prompt().show();
}

void count_rating_event() {
    prompt().add_custom_event();
}

} // namespace game
