#pragma once
// A collider's outline placed in a frame (the world, or a body's frame), and the Box2D shape
// made from it. Colliders are rebuilt from this outline whenever it changes (a new scale, a
// new place relative to the body they belong to).

#include "engine/core/math.hpp"

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_polygon_shape.h>

#include <variant>
#include <vector>

namespace eng {

class Collider;

struct ColliderOutline {
    bool is_circle = false;
    /// Polygon corners (boxes are polygons of four).
    std::vector<Vec2> points{};
    Vec2 center{};
    float radius = 0;

    bool near(const ColliderOutline& other, float tolerance = 1e-5f) const;
};

/// A rigid placement: a position and an angle in radians.
struct Frame {
    Vec2 position{};
    float angle = 0;
};

/// The outline as the collider's object is placed now (its world transform, scale included).
ColliderOutline world_outline(const Collider& collider);
/// The outline seen from a frame given in world space.
ColliderOutline in_frame(ColliderOutline world, Frame frame);

/// Farthest a shape's outline may reach from its body, in world units.
inline constexpr float kMaxShapeExtent = 1e5f;

/// Empty when the outline has no area (a zero scale or size), more than Box2D's corners, or
/// reaches farther than kMaxShapeExtent.
using ColliderShape = std::variant<std::monostate, b2CircleShape, b2PolygonShape>;
ColliderShape make_shape(const ColliderOutline& outline);
/// Whether the outline reaches farther than kMaxShapeExtent (or is not a number).
bool too_far(const ColliderOutline& outline);
const b2Shape* shape_of(const ColliderShape& shape);

} // namespace eng
