#pragma once
// Steering something with the on-screen direction buttons until it is where it should be.

#include "game/autoplay/player.hpp"

#include <functional>

namespace game::autoplay {

/// The four direction buttons of a thing to steer.
struct DirectionButtons {
    const char* left;
    const char* right;
    const char* down;
    const char* up;
};

/// Holds the button towards `target` on one axis while `position` is further than `near`
/// from it, or until the thing stops moving (against a wall).
void steer_axis(Player& p, const DirectionButtons& buttons, bool horizontal,
                const std::function<float()>& position, float target, float near);

/// Brings `carried` within `near` of `target` on both axes, first across, then up or down.
void steer_onto(Player& p, const DirectionButtons& buttons, const char* carried, const char* target,
                float near);

} // namespace game::autoplay
