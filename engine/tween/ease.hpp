#pragma once
// Easing curves (Robert Penner's): f(0) = 0 and f(1) = 1; elastic and back curves overshoot.

namespace eng {

enum class Ease {
    linear,
    in_quad,
    out_quad,
    in_out_quad,
    in_cubic,
    out_cubic,
    in_out_cubic,
    in_sine,
    out_sine,
    in_out_sine,
    in_expo,
    out_expo,
    in_out_expo,
    in_back,
    out_back,
    in_out_back,
    in_elastic,
    out_elastic,
    in_out_elastic,
    in_bounce,
    out_bounce,
    in_out_bounce,
    count
};

/// The curve's value at t in [0, 1].
float ease(Ease curve, float t);

} // namespace eng
