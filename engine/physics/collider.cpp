#include "engine/physics/collider.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/field_codec.hpp"
#include "engine/core/json.hpp"
#include "engine/physics/collider_shape.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigid_body.hpp"

namespace eng {
namespace {

constexpr std::pair<std::string_view, Collider::Shape> kShapes[] = {
    {"box", Collider::Shape::box},
    {"circle", Collider::Shape::circle},
    {"polygon", Collider::Shape::polygon},
    {"box3d", Collider::Shape::box}};

std::string_view kind_name(const Collider& c) {
    if (c.is_3d) return "box3d";
    for (auto& [name, shape] : kShapes)
        if (shape == c.shape) return name;
    return "box";
}

void load_kind(const Json& v, Collider& c, LoadContext& ctx) {
    std::string name;
    FieldCodec<std::string>::load(v, name, ctx);
    for (auto& [n, shape] : kShapes)
        if (n == name) {
            c.shape = shape;
            c.is_3d = name == "box3d";
            return;
        }
    ctx.fail("unknown collider kind \"" + name + "\" (box, circle, polygon, box3d)");
}

void require_non_negative(float v, LoadContext& ctx) {
    if (v < 0) ctx.fail("must not be negative");
}

} // namespace

void Collider::load(const Json& v, LoadContext& ctx) {
    if (!v.is_object()) ctx.fail("each collider must be an object");
    const std::string outer = ctx.field;
    bool enabled_value = true;
    for (auto& [key, value] : v.items()) {
        ctx.field = outer + "." + key;
        if (key == "kind")
            load_kind(value, *this, ctx);
        else if (key == "trigger")
            FieldCodec<bool>::load(value, is_trigger, ctx);
        else if (key == "enabled")
            FieldCodec<bool>::load(value, enabled_value, ctx);
        else if (key == "offset")
            FieldCodec<Vec2>::load(value, offset, ctx);
        else if (key == "size") {
            FieldCodec<Vec2>::load(value, box_size, ctx);
            require_non_negative(std::min(box_size.x, box_size.y), ctx);
        } else if (key == "radius") {
            FieldCodec<float>::load(value, radius, ctx);
            require_non_negative(radius, ctx);
        } else if (key == "points") {
            FieldCodec<std::vector<Vec2>>::load(value, points, ctx);
            if (points.size() < 3 || points.size() > 8) ctx.fail("a polygon takes 3 to 8 points");
        } else {
            ctx.fail("unknown key (kind, trigger, enabled, offset, size, radius, points)");
        }
    }
    if (shape == Shape::polygon && points.empty()) {
        ctx.field = outer + ".points";
        ctx.fail("a polygon collider needs its points");
    }
    ctx.field = outer;
    set_enabled(enabled_value);
}

void Collider::dump(Json& o) const {
    o["colliders"].push_back(
        {{"kind", kind_name(*this)}, {"enabled", enabled()}, {"trigger", is_trigger}});
}

void Collider::copy_from(const Component& other) {
    Component::copy_from(other);
    auto& c = static_cast<const Collider&>(other);
    shape = c.shape;
    is_trigger = c.is_trigger;
    offset = c.offset;
    box_size = c.box_size;
    radius = c.radius;
    points = c.points;
    is_3d = c.is_3d;
}

std::unique_ptr<Component> Collider::clone() const {
    auto copy = std::make_unique<Collider>();
    copy->copy_from(*this);
    return copy;
}

bool Collider::contains(Vec2 world) const {
    ColliderShape placed = make_shape(world_outline(*this));
    const b2Shape* shape_in_world = shape_of(placed);
    if (!shape_in_world) return false;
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
