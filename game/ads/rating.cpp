/*
 * Passes the scenes' rating requests to the engine's prompt service; without that service each
 * request aborts the step before anything changes.
 */
#include "game/ads/rating.hpp"

#include "engine/core/errors.hpp"
#include "engine/core/game_object.hpp"
#include "engine/physics/collider.hpp"
#include "engine/services/rating_prompt.hpp"
#include "game/shell/scene_lookup.hpp"

namespace game {
namespace {

eng::RatingPrompt& prompt() {
    auto* p = engine().service<eng::RatingPrompt>();
    if (!p) eng::abort_step("there is no rating prompt");
    return *p;
}

} // namespace

void offer_rating_prompt() {
    bool shown = prompt().show_if_allowed();
    named("boxcol").require<eng::Collider>().set_enabled(shown);
}

// Must name the same object and component that offer_rating_prompt() looks up, so change both
// together.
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
