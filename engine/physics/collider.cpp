/*
 * Describes a collider's settings for loading, tests points against its shape and registers it
 * with the physics world. Attaching only records the collider there; its fixture is built from
 * these fields when the world next syncs. The point test builds a shape of its own from the
 * object's present place, so it does not depend on that fixture.
 */
#include "engine/physics/collider.hpp"

#include "engine/core/component_info.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/json.hpp"
#include "engine/physics/collider_shape.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigid_body.hpp"

namespace eng {
namespace {

// Both "box" and "box3d" map to Shape::box, so kind_name must look at is_3d before it searches by
// shape.
constexpr std::pair<std::string_view, Collider::Shape> kShapes[] = {
    {"box", Collider::Shape::box},
    {"circle", Collider::Shape::circle},
    {"polygon", Collider::Shape::polygon},
    {"box3d", Collider::Shape::box}};

} // namespace

std::string Collider::kind_name() const {
    if (is_3d) return "box3d";
    for (auto& [name, s] : kShapes)
        if (s == shape) return std::string(name);
    return "box";
}

void Collider::set_kind_name(std::string name) {
    // An unknown name matches no entry and leaves the shape as it was.
    for (auto& [n, s] : kShapes)
        if (n == name) {
            shape = s;
            is_3d = name == "box3d";
        }
}

void Collider::describe(ComponentInfo<Collider>& c) {
    c.property("kind", &Collider::kind_name, &Collider::set_kind_name,
               one_of({"box", "circle", "polygon", "box3d"}))
        .enabled_setting()
        .field("trigger", &Collider::is_trigger)
        .field("friction", &Collider::friction, in_range(0, 10))
        .field("offset", &Collider::offset)
        .field("size", &Collider::box_size, not_below(0))
        .field("radius", &Collider::radius, not_below(0))
        .field("points", &Collider::points)
        .after_load([](Collider& k, LoadContext& ctx) {
            // The number of points matters for a polygon alone; a box or circle skips the check.
            if (k.shape != Shape::polygon) return;
            ctx.field += ".points";
            if (k.points.size() < 3 || k.points.size() > 8)
                ctx.fail("a polygon collider takes 3 to 8 points");
        });
}

bool Collider::contains(Vec2 world) const {
    ColliderShape placed = make_shape(world_outline(*this));
    const b2Shape* shape_in_world = shape_of(placed);
    // An outline that makes no shape, such as a box of zero width, contains no point.
    if (!shape_in_world) return false;
    // The corners are already in world space, so the shape is tested without a further transform.
    b2Transform identity;
    identity.SetIdentity();
    return shape_in_world->TestPoint(identity, b2Vec2(world.x, world.y));
}

RigidBody* Collider::body() const {
    return owning_body(object());
}

void Collider::attached() {
    if (auto* world = PhysicsWorld::of(object())) world->add(*this);
}

void Collider::detached() {
    if (auto* world = PhysicsWorld::of(object())) world->remove(*this);
}

} // namespace eng
