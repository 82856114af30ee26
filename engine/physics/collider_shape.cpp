/*
 * Works out where a collider's outline lies and builds a Box2D shape from it. world_outline
 * applies the object's transform, in_frame turns the result into a body's own axes, and make_shape
 * gives a circle, a convex polygon or an empty variant. The near test tells a real change from
 * rounding, so that callers can keep a shape they already have.
 */
#include "engine/physics/collider_shape.hpp"

#include "engine/core/game_object.hpp"
#include "engine/physics/collider.hpp"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

// Above zero when the path from o through a to b turns left, zero when the three are in line:
// (0,0), (1,0), (1,1) give 1 * 1 - 0 * 1 = 1.
float cross(Vec2 o, Vec2 a, Vec2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Counter-clockwise convex hull; Box2D refuses outlines it cannot make a hull of itself.
std::vector<Vec2> convex_hull(std::vector<Vec2> p) {
    // Sorted left to right, one pass forwards gives the lower edge and one backwards the upper.
    // The ordering needs real numbers; make_shape turns away the rest beforehand through too_far.
    std::sort(p.begin(), p.end(),
              [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    if (p.size() < 3) return p;
    std::vector<Vec2> hull(2 * p.size());
    std::size_t k = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        // Popping on zero too drops repeated corners and those in line with their neighbours.
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], p[i]) <= 0)
            --k;
        hull[k++] = p[i];
    }
    // lower keeps the return pass from popping the rightmost point, which both passes share.
    for (std::size_t i = p.size() - 1, lower = k + 1; i > 0; --i) {
        while (k >= lower && cross(hull[k - 2], hull[k - 1], p[i - 1]) <= 0)
            --k;
        hull[k++] = p[i - 1];
    }
    // The return pass ends on the starting point again, so that last entry goes.
    hull.resize(k - 1);
    return hull;
}

// Shoelace sum, positive for counter-clockwise corners: the unit square at the origin adds 0 + 1 +
// 1 + 0, and half of that is 1.
float area(const std::vector<Vec2>& ccw) {
    float a = 0;
    for (std::size_t i = 0; i < ccw.size(); ++i) {
        Vec2 p = ccw[i], q = ccw[(i + 1) % ccw.size()];
        a += p.x * q.y - q.x * p.y;
    }
    return a / 2;
}

} // namespace

bool ColliderOutline::near(const ColliderOutline& o, float tol) const {
    auto close = [tol](Vec2 a, Vec2 b) {
        return std::abs(a.x - b.x) <= tol && std::abs(a.y - b.y) <= tol;
    };
    if (is_circle != o.is_circle || points.size() != o.points.size()) return false;
    if (is_circle) return close(center, o.center) && std::abs(radius - o.radius) <= tol;
    // Corners are compared by index, so the same polygon listed from another corner counts as
    // changed.
    for (std::size_t i = 0; i < points.size(); ++i)
        if (!close(points[i], o.points[i])) return false;
    return true;
}

ColliderOutline world_outline(const Collider& c) {
    const GameObject& o = c.object();
    auto world = [&](Vec2 local) { return o.to_world({local.x, local.y, 0}).xy(); };
    ColliderOutline out;
    switch (c.shape) {
    case Collider::Shape::circle: {
        Vec3 s = o.lossy_scale();
        out.is_circle = true;
        out.center = world(c.offset);
        // A circle stays a circle under uneven scale: radius 0.5 at scale (2, -3) becomes 1.5.
        out.radius = c.radius * std::max(std::abs(s.x), std::abs(s.y));
        break;
    }
    case Collider::Shape::box: {
        Vec2 h = c.box_size * 0.5f;
        out.points.reserve(4);
        for (Vec2 corner : {Vec2{-h.x, -h.y}, Vec2{h.x, -h.y}, Vec2{h.x, h.y}, Vec2{-h.x, h.y}})
            out.points.push_back(world(c.offset + corner));
        break;
    }
    case Collider::Shape::polygon:
        out.points.reserve(c.points.size());
        for (Vec2 p : c.points)
            out.points.push_back(world(c.offset + p));
        break;
    }
    return out;
}

// Takes off the frame's position, then its turn: from a frame at (1, 0) turned by 90 degrees, the
// world point (1, 2) is seen at (2, 0).
ColliderOutline in_frame(ColliderOutline world, Frame f) {
    // One angle for every corner: its sine and cosine are worked out once.
    const float c = std::cos(-f.angle), s = std::sin(-f.angle);
    auto local = [&](Vec2 p) {
        Vec2 v = p - f.position;
        return Vec2{v.x * c - v.y * s, v.x * s + v.y * c};
    };
    world.center = local(world.center);
    for (Vec2& p : world.points)
        p = local(p);
    return world;
}

namespace {

bool usable(Vec2 p) {
    return std::abs(p.x) <= kMaxShapeExtent && std::abs(p.y) <= kMaxShapeExtent;
}

} // namespace

bool too_far(const ColliderOutline& outline) {
    // Comparisons with NaN are false, so the negated test counts a NaN radius as too far.
    if (outline.is_circle) return !(outline.radius <= kMaxShapeExtent) || !usable(outline.center);
    return !std::all_of(outline.points.begin(), outline.points.end(), usable);
}

ColliderShape make_shape(const ColliderOutline& outline) {
    // An outline too large for its area and inertia to fit in a float (or not a number), or
    // too small to have any, makes no shape: Box2D would fail on it.
    if (too_far(outline)) return {};
    if (outline.is_circle) {
        if (!(outline.radius >= b2_linearSlop)) return {};
        b2CircleShape circle;
        circle.m_p.Set(outline.center.x, outline.center.y);
        circle.m_radius = outline.radius;
        return circle;
    }
    // A mirrored scale reverses the order of the corners; the hull puts it back to
    // counter-clockwise and fills any dents.
    std::vector<Vec2> hull = convex_hull(outline.points);
    if (hull.size() < 3 || hull.size() > b2_maxPolygonVertices) return {};
    // Box2D merges corners closer than half a linear slop; keep well clear of its limits.
    for (std::size_t i = 0; i < hull.size(); ++i)
        if ((hull[i] - hull[(i + 1) % hull.size()]).length() < b2_linearSlop) return {};
    // A thin sliver can have long enough edges and still enclose almost nothing.
    if (area(hull) < b2_linearSlop * b2_linearSlop) return {};
    std::vector<b2Vec2> corners;
    for (Vec2 p : hull)
        corners.emplace_back(p.x, p.y);
    b2PolygonShape polygon;
    polygon.Set(corners.data(), static_cast<int32>(corners.size()));
    return polygon;
}

// The result points into the argument, which must outlive it; null stands for an empty shape.
const b2Shape* shape_of(const ColliderShape& shape) {
    if (auto* c = std::get_if<b2CircleShape>(&shape)) return c;
    if (auto* p = std::get_if<b2PolygonShape>(&shape)) return p;
    return nullptr;
}

} // namespace eng
