#include "engine/physics/rigid_body.hpp"

#include "engine/core/field_codec.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/json.hpp"
#include "engine/physics/physics_world.hpp"

#include <box2d/b2_body.h>

#include <algorithm>

namespace eng {
namespace {

constexpr std::pair<std::string_view, RigidBody::Type> kTypes[] = {
    {"dynamic", RigidBody::Type::dynamic},
    {"kinematic", RigidBody::Type::kinematic},
    {"static", RigidBody::Type::fixed}};

std::string_view type_name(RigidBody::Type t) {
    for (auto& [name, type] : kTypes)
        if (type == t) return name;
    return "dynamic";
}

b2Body* handle(const RigidBody& b) {
    auto* world = PhysicsWorld::of(b.object());
    return world ? world->body_handle(b) : nullptr;
}

} // namespace

RigidBody* owning_body(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->parent())
        if (auto* body = o->get<RigidBody>()) return body;
    return nullptr;
}

void RigidBody::load(const Json& v, LoadContext& ctx) {
    if (!v.is_object()) ctx.fail("expected an object");
    for (auto& [key, value] : v.items()) {
        ctx.field = "body." + key;
        if (key == "type") {
            std::string name;
            FieldCodec<std::string>::load(value, name, ctx);
            auto it = std::find_if(std::begin(kTypes), std::end(kTypes),
                                   [&](auto& t) { return t.first == name; });
            if (it == std::end(kTypes))
                ctx.fail("unknown body type \"" + name + "\" (dynamic, kinematic, static)");
            type = it->second;
        } else if (key == "gravity_scale") {
            FieldCodec<float>::load(value, gravity_scale, ctx);
        } else if (key == "mass") {
            FieldCodec<float>::load(value, mass, ctx);
            if (!(mass > 0)) ctx.fail("must be above 0");
        } else if (key == "fixed_rotation") {
            FieldCodec<bool>::load(value, fixed_rotation, ctx);
        } else if (key == "velocity") {
            FieldCodec<Vec2>::load(value, velocity_, ctx);
        } else {
            ctx.fail("unknown key (type, gravity_scale, mass, fixed_rotation, velocity)");
        }
    }
    ctx.field = "body";
}

void RigidBody::dump(Json& o) const {
    o["body"] = {{"type", type_name(type)}, {"velocity", to_json(velocity())}};
}

void RigidBody::copy_from(const Component& other) {
    Component::copy_from(other);
    auto& b = static_cast<const RigidBody&>(other);
    type = b.type;
    gravity_scale = b.gravity_scale;
    mass = b.mass;
    fixed_rotation = b.fixed_rotation;
    velocity_ = b.velocity();
    center_of_mass_ = b.center_of_mass_;
}

Vec2 RigidBody::velocity() const {
    if (b2Body* body = handle(*this))
        return {body->GetLinearVelocity().x, body->GetLinearVelocity().y};
    return velocity_;
}

void RigidBody::set_velocity(Vec2 v) {
    velocity_ = v;
    if (b2Body* body = handle(*this)) body->SetLinearVelocity({v.x, v.y});
}

float RigidBody::angular_velocity() const {
    b2Body* body = handle(*this);
    return body ? body->GetAngularVelocity() * kRadToDeg : 0;
}

Vec2 RigidBody::center_of_mass() const {
    if (b2Body* body = handle(*this)) return {body->GetLocalCenter().x, body->GetLocalCenter().y};
    return center_of_mass_.value_or(Vec2{});
}

void RigidBody::set_center_of_mass(Vec2 local) {
    center_of_mass_ = local;
    if (auto* world = PhysicsWorld::of(object())) world->apply_mass(*this);
}

void RigidBody::attached() {
    if (auto* world = PhysicsWorld::of(object())) world->add(*this);
}

void RigidBody::detached() {
    if (auto* world = PhysicsWorld::of(object())) world->remove(*this);
}

} // namespace eng
