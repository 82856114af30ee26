/*
 * Moves a thing along one axis by holding a single direction button until it is close, has passed
 * the target or stands still; steer_onto does this across and then up or down. The target's
 * coordinate is read once when each axis starts, while the carried object is read again every
 * frame.
 */
#include "game/autoplay/steering.hpp"

#include <cmath>

namespace game::autoplay {

void steer_axis(Player& p, const DirectionButtons& buttons, bool horizontal,
                const std::function<float()>& position, float target, float near) {
    // The sign of this first gap picks the button and later reveals an overshoot: from 3 to a
    // target of 5 the gap is 2, and at 5.3 what is left is -0.3, so the button is released.
    const float gap = target - position();
    if (std::abs(gap) <= near) return;
    const char* button = horizontal ? (gap > 0 ? buttons.right : buttons.left)
                                    : (gap > 0 ? buttons.up : buttons.down);
    // Still for a while (longer than a physics step): held against a wall.
    constexpr double kStill = 0.2;
    float last = position();
    double moved_at = p.now();
    p.hold_while(button, [&] {
        const float at = position();
        if (at != last) moved_at = p.now();
        last = at;
        const float left = target - at;
        return std::abs(left) > near && (left > 0) == (gap > 0) && p.now() - moved_at < kStill;
    });
}

void steer_onto(Player& p, const DirectionButtons& buttons, const char* carried, const char* target,
                float near) {
    steer_axis(
        p, buttons, true, [&] { return p.where(carried).x; }, p.where(target).x, near);
    steer_axis(
        p, buttons, false, [&] { return p.where(carried).y; }, p.where(target).y, near);
}

} // namespace game::autoplay
