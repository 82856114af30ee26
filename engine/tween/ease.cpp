/*
 * Maps a progress value to an eased one through a table of functions indexed by the Ease value.
 * ease() settles both ends itself, so the table functions only see values strictly between 0 and
 * 1. Most in-out curves are made from their in curve by in_out().
 */
#include "engine/tween/ease.hpp"

#include "engine/core/math.hpp"

#include <array>
#include <cmath>

namespace eng {
namespace {

using Curve = float (*)(float);

// Four pieces of one parabola, each shifted to its own lowest point. The first reaches 1 at t =
// 1/2.75; the second dips to 0.75 at 1.5/2.75 and is back at 1 at 2/2.75.
float out_bounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float in_elastic(float t) {
    // The formula alone misses 0 by about 0.0005 at t = 0.
    if (t <= 0 || t >= 1) return t <= 0 ? 0.f : 1.f;
    return -std::pow(2.f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * (2 * kPi / 3));
}

float out_elastic(float t) {
    if (t <= 0 || t >= 1) return t <= 0 ? 0.f : 1.f;
    return std::pow(2.f, -10 * t) * std::sin((t * 10 - 0.75f) * (2 * kPi / 3)) + 1;
}

float in_out(Curve in, float t) {
    // The second half mirrors the first: with a square, t = 0.25 gives 0.125 and t = 0.75 gives
    // 0.875.
    return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
}

// With this value the in curve dips to about -0.1 near t = 0.42.
constexpr float kBack = 1.70158f;

// The order must follow the Ease enum; a missing entry would compile and leave a null pointer at
// the end.
const std::array<Curve, static_cast<int>(Ease::count)> curves = {
    [](float t) { return t; },
    [](float t) { return t * t; },
    [](float t) { return 1 - (1 - t) * (1 - t); },
    [](float t) { return in_out([](float u) { return u * u; }, t); },
    [](float t) { return t * t * t; },
    [](float t) { return 1 - std::pow(1 - t, 3.f); },
    [](float t) { return in_out([](float u) { return u * u * u; }, t); },
    [](float t) { return 1 - std::cos(t * kPi / 2); },
    [](float t) { return std::sin(t * kPi / 2); },
    [](float t) { return -(std::cos(kPi * t) - 1) / 2; },
    [](float t) { return t <= 0 ? 0.f : std::pow(2.f, 10 * t - 10); },
    [](float t) { return t >= 1 ? 1.f : 1 - std::pow(2.f, -10 * t); },
    [](float t) {
        return in_out([](float u) { return u <= 0 ? 0.f : std::pow(2.f, 10 * u - 10); }, t);
    },
    [](float t) { return (kBack + 1) * t * t * t - kBack * t * t; },
    [](float t) {
        float u = t - 1;
        return 1 + (kBack + 1) * u * u * u + kBack * u * u;
    },
    [](float t) {
        return in_out([](float u) { return (kBack + 1) * u * u * u - kBack * u * u; }, t);
    },
    in_elastic,
    out_elastic,
    [](float t) { return in_out(in_elastic, t); },
    [](float t) { return 1 - out_bounce(1 - t); },
    out_bounce,
    [](float t) { return in_out([](float u) { return 1 - out_bounce(1 - u); }, t); },
};

} // namespace

float ease(Ease curve, float t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    return curves[static_cast<int>(curve)](t);
}

} // namespace eng
