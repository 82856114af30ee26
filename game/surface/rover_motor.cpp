/*
 * Works out the next motor speed and keeps nothing between calls, so the caller must hand each
 * result back as the next `m`.
 */
#include "game/surface/rover_motor.hpp"

#include "engine/core/math.hpp"

#include <algorithm>
#include <cmath>

namespace game::rover {
namespace {

float brake_step(float m, float dt) {
    // Clamping at zero stops braking from reversing the wheel: with dt 0.02 a step takes off 72,
    // so 100 becomes 28 and then 0.
    if (m > 0) return std::clamp(m - brakeSpeed * dt, 0.0f, maxBwdSpeed);
    if (m < 0) return std::clamp(m + brakeSpeed * dt, maxFwdSpeed, 0.0f);
    return m;
}

/// How much the slope pulls on the motor.
float slope_pull(float slope) {
    return gravity * std::sin(slope * eng::kPi / 180) * -80;
}

} // namespace

// A tilt of 350 gives -10; exactly 180 gives -180.
float slope_of(float tilt) {
    return tilt < 180 ? tilt : tilt - 360;
}

float motor_step(float m, Pedals pedals, float slope, Place place, float dt) {
    if (pedals.dir != 0) {
        if (place.left_of_start)
            m = brake_step(m, dt);
        else
            m = std::clamp(m + dt * (pedals.dir * accelerationRate + slope_pull(slope)),
                           maxFwdSpeed, maxBwdSpeed);
    }
    if (pedals.dir == -1 && place.past_end) m = brake_step(m, dt);
    if (pedals.dir == 0 && (m < 0 || (m == 0 && slope < 0)))
        m = std::clamp(m - dt * (decelerationRate + slope_pull(slope)), maxFwdSpeed, 0.0f);
    if (pedals.ForBrack == 1) m = brake_step(m, dt);
    return m;
}

} // namespace game::rover
