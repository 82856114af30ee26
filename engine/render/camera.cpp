/*
 * Maps points between world, viewport and screen, picks the main camera, and eases vectors towards
 * a target. Screen conversions go through viewport space, using the letterboxed rectangle, so both
 * directions share one set of formulas. Sizes come from the clamped accessors, which keeps the
 * divisions away from zero.
 */
#include "engine/render/camera.hpp"

#include "engine/core/component_info.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/json.hpp"

#include <algorithm>
#include <cmath>

namespace eng {

void Camera::describe(ComponentInfo<Camera>& c) {
    c.field("size", &Camera::orthographic_size, above(0))
        .field("aspect", &Camera::aspect, above(0))
        .field("background", &Camera::background);
}

Rect Camera::screen_rect() const {
    const auto& cfg = object().engine().config();
    float sw = static_cast<float>(cfg.screen_width), sh = static_cast<float>(cfg.screen_height);
    // Full width is tried first, then full height if that is too tall. With aspect 2, an 800x600
    // screen gives 800x400 at y = 100; 800x300 gives 600x300 at x = 100.
    float w = sw, h = sw / usable_aspect();
    if (h > sh) {
        h = sh;
        w = sh * usable_aspect();
    }
    return {(sw - w) / 2, (sh - h) / 2, w, h};
}

Vec3 Camera::world_to_viewport(Vec3 p) const {
    Vec3 c = object().position();
    Vec2 size = view_size();
    return {(p.x - c.x) / size.x + 0.5f, (p.y - c.y) / size.y + 0.5f, p.z - c.z};
}

Vec3 Camera::viewport_to_world(Vec3 v) const {
    Vec3 c = object().position();
    Vec2 size = view_size();
    return {c.x + (v.x - 0.5f) * size.x, c.y + (v.y - 0.5f) * size.y, c.z + v.z};
}

Vec3 Camera::world_to_screen(Vec3 p) const {
    Vec3 v = world_to_viewport(p);
    Rect r = screen_rect();
    return {r.x + v.x * r.w, r.y + v.y * r.h, v.z};
}

Vec3 Camera::screen_to_world(Vec3 s) const {
    Rect r = screen_rect();
    return viewport_to_world({(s.x - r.x) / r.w, (s.y - r.y) / r.h, s.z});
}

Camera* Camera::main() {
    if (!has_engine()) return nullptr;
    Camera* first = nullptr;
    for (Camera* listed : current_engine().all_of<Camera>()) {
        GameObject* o = &listed->object();
        if (o->destroy_requested() || !o->active_in_hierarchy()) continue;
        Camera* c = o->get<Camera>(); // an object's first camera speaks for it
        // A disabled first camera rules out its whole object, even if a later camera on it is
        // enabled.
        if (c != listed || !c->enabled()) continue;
        if (o->tag == "MainCamera") return c;
        if (!first) first = c;
    }
    return first;
}

namespace {
float damp_axis(float current, float target, float& velocity, float smooth_time, float dt,
                float max_speed) {
    smooth_time = std::max(0.0001f, smooth_time);
    float omega = 2.0f / smooth_time;
    float x = omega * dt;
    // Approximates e^-x without calling std::exp.
    float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float original_to = target;
    float max_change = max_speed * smooth_time;
    // Limiting the distance caps the speed; the target is then shifted to match, so the real one
    // is kept in `original_to` for the overshoot test.
    change = std::clamp(change, -max_change, max_change);
    target = current - change;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // True when the step passed the real target, which is then hit exactly. It also holds with
    // `dt` 0 and `current` already at the target, where dividing would give 0/0.
    if ((original_to - current > 0.0f) == (output > original_to)) {
        output = original_to;
        velocity = dt > 0 ? (output - original_to) / dt : 0;
    }
    return output;
}
} // namespace

Vec3 smooth_damp(Vec3 current, Vec3 target, Vec3& velocity, float smooth_time, float dt,
                 float max_speed) {
    return {damp_axis(current.x, target.x, velocity.x, smooth_time, dt, max_speed),
            damp_axis(current.y, target.y, velocity.y, smooth_time, dt, max_speed),
            damp_axis(current.z, target.z, velocity.z, smooth_time, dt, max_speed)};
}

} // namespace eng
