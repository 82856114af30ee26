/*
 * Starts a random blink routine on its object at awake, handing it time.
 */
#include "game/frontend/blink_light_effect.hpp"

#include "engine/core/game_object.hpp"
#include "game/shell/effects/blink_effects.hpp"

namespace game {

void BlinkLightEffect::awake() {
    start_routine(random_blink(object(), time));
}

} // namespace game
