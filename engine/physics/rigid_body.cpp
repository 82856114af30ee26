#include "engine/physics/rigid_body.hpp"

#include "engine/core/component_info.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/json.hpp"
#include "engine/core/load_context.hpp"
#include "engine/physics/physics_world.hpp"

#include <box2d/b2_body.h>

#include <algorithm>

namespace eng {
namespace {

// Small bodies falling into a pile cost a frame 0.5 ms at 500 on a desktop core, which a
// phone can afford some times over; 1,000 cost 1.1 ms and 5,000 cost 47 ms
// (bench/dynamic_bodies_bench).
constexpr int kMaxDynamicBodies = 500;

constexpr std::pair<std::string_view, RigidBody::Type> kTypes[] = {
    {"dynamic", RigidBody::Type::dynamic},
    {"kinematic", RigidBody::Type::kinematic},
    {"static", RigidBody::Type::fixed}};

b2Body* handle(const RigidBody& b) {
    if (!b.on_object()) return nullptr;
    auto* world = PhysicsWorld::of(b.object());
    return world ? world->body_handle(b) : nullptr;
}

} // namespace

RigidBody* owning_body(const GameObject& object) {
    // The search starts at the object itself, so its own body wins over an ancestor's.
    for (const GameObject* o = &object; o; o = o->parent())
        if (auto* body = o->get<RigidBody>()) return body;
    return nullptr;
}

std::string RigidBody::type_name() const {
    for (auto& [name, t] : kTypes)
        if (t == type) return std::string(name);
    return "dynamic";
}

// An unknown name matches no entry and leaves the type as it was.
void RigidBody::set_type_name(std::string name) {
    for (auto& [n, t] : kTypes)
        if (n == name) type = t;
}

void RigidBody::describe(ComponentInfo<RigidBody>& c) {
    c.property("type", &RigidBody::type_name, &RigidBody::set_type_name,
               one_of({"dynamic", "kinematic", "static"}))
        .field("gravity_scale", &RigidBody::gravity_scale)
        // A mass too small to divide by would make the physics step fail.
        .field("mass", &RigidBody::mass, in_range(1e-6, 1e6))
        .field("fixed_rotation", &RigidBody::fixed_rotation)
        .property("velocity", &RigidBody::velocity, &RigidBody::set_velocity)
        .copied(&RigidBody::center_of_mass_)
        .after_load([](RigidBody& b, LoadContext& ctx) {
            // Each one costs every physics step; what a script makes of templates is its own.
            if (b.type == Type::dynamic && !ctx.template_root)
                ctx.count("dynamic bodies", kMaxDynamicBodies);
        });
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
    // Box2D turns in radians per second. No turning speed is kept here, so without a Box2D body
    // the answer is 0.
    return body ? body->GetAngularVelocity() * kRadToDeg : 0;
}

Vec2 RigidBody::center_of_mass() const {
    if (b2Body* body = handle(*this)) return {body->GetLocalCenter().x, body->GetLocalCenter().y};
    return center_of_mass_.value_or(Vec2{});
}

void RigidBody::set_center_of_mass(Vec2 local) {
    // Stored before the call, because apply_mass() is handed the component and not the new value.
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
