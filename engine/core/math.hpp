#pragma once
// Small value types shared by the whole engine: vectors, colours, angle helpers.

#include <algorithm>
#include <climits>
#include <cmath>

namespace eng {

inline constexpr float kPi = 3.1415927f;
inline constexpr float kRadToDeg = 57.29578f;
inline constexpr float kDegToRad = kPi / 180.0f;

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr bool operator==(const Vec2&) const = default;
    float length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr bool operator==(const Vec3&) const = default;
    float length() const { return std::sqrt(x * x + y * y + z * z); }
    constexpr Vec2 xy() const { return {x, y}; }
};

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color&) const = default;
};

/// a + b, held at the limits of int instead of overflowing.
inline constexpr int saturating_add(int a, int b) {
    int sum = 0;
    if (__builtin_add_overflow(a, b, &sum)) return b > 0 ? INT_MAX : INT_MIN;
    return sum;
}

/// `v` towards zero as a cast takes it, held within ±2^28, and 0 for not a number: a float
/// beyond an int's range has no int, and no pixel or count of ours is that far. The limit
/// leaves room to add or subtract two of them.
inline constexpr int clamped_int(double v) {
    constexpr double most = 1 << 28;
    if (!(v == v)) return 0;
    return static_cast<int>(std::clamp(v, -most, most));
}

/// `v`, or `low` when `v` is below it or not a number.
inline constexpr float at_least(float v, float low) {
    return v >= low ? v : low;
}

inline constexpr float lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
inline constexpr Vec3 lerp(Vec3 a, Vec3 b, float t) {
    return {lerp(a.x, b.x, t), lerp(a.y, b.y, t), lerp(a.z, b.z, t)};
}

/// Interpolation factor clamped to [0, 1], as a frame-rate driven approach uses it.
inline constexpr Vec3 lerp_clamped(Vec3 a, Vec3 b, float t) {
    return lerp(a, b, std::clamp(t, 0.0f, 1.0f));
}

/// An angle in degrees brought into [0, 360).
inline float wrap_degrees(float deg) {
    float r = std::fmod(deg, 360.0f);
    return r < 0 ? r + 360.0f : r;
}

} // namespace eng
