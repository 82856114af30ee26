#pragma once
// An orthographic camera. Its picture keeps its aspect in any screen: it is letterboxed into
// the largest rectangle of that aspect centred on the screen.

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

namespace eng {

struct Rect {
    float x = 0, y = 0, w = 0, h = 0;
};

class Camera : public Component {
  public:
    std::string_view kind() const override { return "camera"; }
    static void describe(ComponentInfo<Camera>& c);

    /// Half the height of the view in world units.
    float orthographic_size = 5;
    /// Width over height of the view.
    float aspect = 85.0f / 48.0f;
    Color background{0, 0, 0, 1};

    /// Where the picture lies on the screen, in pixels from the bottom left.
    Rect screen_rect() const;
    /// Screen pixels (z: depth in front of the camera) and world points.
    Vec3 world_to_screen(Vec3 world) const;
    Vec3 screen_to_world(Vec3 screen) const;
    /// Viewport: (0, 0) bottom left to (1, 1) top right of the picture.
    Vec3 world_to_viewport(Vec3 world) const;
    Vec3 viewport_to_world(Vec3 viewport) const;
    /// Width and height of the view in world units.
    /// A size or aspect that is not a positive number would turn the picture inside out or
    /// divide by zero: it is read as the smallest one.
    Vec2 view_size() const { return {2 * usable_size() * usable_aspect(), 2 * usable_size()}; }
    float usable_size() const { return at_least(orthographic_size, 1e-3f); }
    float usable_aspect() const { return at_least(aspect, 1e-3f); }

    /// The camera of the object tagged "MainCamera", else the first camera; null if none.
    static Camera* main();
};

/// Critically damped approach of `current` to `target` (a smoothing time of 0 is raised to a
/// tiny minimum). `velocity` carries the speed from one call to the next.
Vec3 smooth_damp(Vec3 current, Vec3 target, Vec3& velocity, float smooth_time, float dt,
                 float max_speed = 1e30f);

} // namespace eng
