#pragma once
// The rover's motor rule: the motor speed of its driven wheel (degrees per second; forward
// is negative) recomputed every physics step from the pedals, the slope and where it is.

namespace game::rover {

inline constexpr float maxFwdSpeed = -400;
inline constexpr float maxBwdSpeed = 400;
inline constexpr float accelerationRate = 500;
inline constexpr float decelerationRate = -500;
inline constexpr float brakeSpeed = 3600;
inline constexpr float gravity = 9.81f;

/// The rover's tilt about z in degrees (0 to 360) as a slope from -180 to 180.
float slope_of(float tilt);

struct Pedals {
    /// -1 after the forward press, +1 after the reverse press, 0 before either.
    float dir = 0;
    /// 1 after the brake press, 0 after a forward or reverse press.
    int ForBrack = 0;
};

struct Place {
    /// The rover is left of the start banner: the pedals only brake.
    bool left_of_start = false;
    /// The rover is past the end marker: driving forward brakes.
    bool past_end = false;
};

/// One physics step of `dt` seconds on motor speed `m`: the pedal, end, idle and brake
/// rules in that order, each on the result of the one before.
float motor_step(float m, Pedals pedals, float slope, Place place, float dt);

} // namespace game::rover
