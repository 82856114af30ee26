/*
 * Keeps a Box2D world in step with the components of the objects. Joining only records an entry;
 * sync later makes or updates the bodies, fixtures and joints from those entries. A fixed step
 * runs sync, the Box2D step, write_back and the trigger update, in that order, and transform
 * versions tell a script's move from one that write_back made. Bodies point back to their entries,
 * which sit behind unique_ptr so that their addresses hold while the lists grow.
 */
#include "engine/physics/physics_world.hpp"

#include "engine/core/behaviour_calls.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/physics/wheel_joint.hpp"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_wheel_joint.h>
#include <box2d/b2_world.h>

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

b2BodyType box2d_type(RigidBody::Type t) {
    switch (t) {
    case RigidBody::Type::dynamic:
        return b2_dynamicBody;
    case RigidBody::Type::kinematic:
        return b2_kinematicBody;
    case RigidBody::Type::fixed:
        return b2_staticBody;
    }
    return b2_staticBody;
}

b2Vec2 b2(Vec2 v) {
    return {v.x, v.y};
}

/// Whether Box2D can take the object's place: a position or angle that is not a number fails
/// its checks, so such a body is left where it was.
bool placeable(const GameObject& o) {
    Vec3 p = o.position();
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(o.rotation().z);
}

Frame frame_of(const b2Body& body) {
    return {{body.GetPosition().x, body.GetPosition().y}, body.GetAngle()};
}

bool takes_part(const Component& c) {
    return c.enabled() && receives_callbacks(c.object());
}

// Counts the ancestors, 0 for a root, so that write_back can place parents before children.
int depth(const GameObject& o) {
    int d = 0;
    for (const GameObject* p = o.parent(); p; p = p->parent())
        ++d;
    return d;
}

// Compares addresses, so two components with equal settings stay apart.
template <class Entry, class Component>
Entry* find_entry(const std::vector<std::unique_ptr<Entry>>& list, const Component& c) {
    for (auto& e : list)
        if (e->component == &c) return e.get();
    return nullptr;
}

template <class Entry, class Component>
void erase_entry(std::vector<std::unique_ptr<Entry>>& list, const Component& c) {
    std::erase_if(list, [&](auto& e) { return e->component == &c; });
}

} // namespace

PhysicsWorld::PhysicsWorld(Engine& engine)
    : engine_(engine)
    , world_(std::make_unique<b2World>(b2Vec2(0, kGravity))) {
    // Objects that exist before the world joins it now.
    for (GameObject* o : engine_.all_objects())
        for (Component* c : o->components()) {
            // The order of joining does not matter, as add only records and nothing is built
            // before sync.
            if (auto* body = dynamic_cast<RigidBody*>(c))
                add(*body);
            else if (auto* collider = dynamic_cast<Collider*>(c))
                add(*collider);
            else if (auto* joint = dynamic_cast<WheelJoint*>(c))
                add(*joint);
        }
}

PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld* PhysicsWorld::of(const GameObject& object) {
    return object.in_world() ? object.engine().service<PhysicsWorld>() : nullptr;
}

// --- joining and leaving

void PhysicsWorld::add(Collider& c) {
    // A second add keeps the first entry, with its serial and its fixture.
    if (find_entry(fixtures_, c)) return;
    fixtures_.push_back(
        std::make_unique<FixtureEntry>(FixtureEntry{.component = &c, .serial = next_serial_++}));
}

void PhysicsWorld::remove(Collider& c) {
    // The fixture goes while its entry still holds the handles. This may leave an implicit body
    // with no fixtures, which is why those are looked over last.
    if (FixtureEntry* e = find_entry(fixtures_, c)) drop_fixture(*e);
    triggers_.forget(c);
    erase_entry(fixtures_, c);
    drop_unused_implicit_bodies();
}

void PhysicsWorld::add(RigidBody& b) {
    if (entry_of(b)) return;
    bodies_.push_back(std::make_unique<BodyEntry>(BodyEntry{.component = &b}));
    // The map holds the address of the entry itself, which stays the same when bodies_
    // reallocates.
    body_of_component_[&b] = bodies_.back().get();
}

void PhysicsWorld::remove(RigidBody& b) {
    // The Box2D body points back to this entry, so it has to go before the entry is freed.
    if (BodyEntry* e = entry_of(b)) destroy_body(*e);
    erase_entry(bodies_, b);
    body_of_component_.erase(&b);
}

void PhysicsWorld::add(WheelJoint& j) {
    if (!find_entry(joints_, j))
        joints_.push_back(std::make_unique<JointEntry>(JointEntry{.component = &j}));
}

void PhysicsWorld::remove(WheelJoint& j) {
    // destroy_body clears the handle of a joint it took along, so the joint is not destroyed
    // twice.
    if (JointEntry* e = find_entry(joints_, j); e && e->joint) world_->DestroyJoint(e->joint);
    erase_entry(joints_, j);
}

// Null for a body that has not joined, and also between joining and the sync that creates it.
b2Body* PhysicsWorld::body_handle(const RigidBody& b) const {
    auto it = body_of_component_.find(&b);
    return it == body_of_component_.end() ? nullptr : it->second->body;
}

b2WheelJoint* PhysicsWorld::joint_handle(const WheelJoint& j) const {
    const JointEntry* e = find_entry(joints_, j);
    return e ? e->joint : nullptr;
}

// Applies a change of mass or centre at once. Without a Box2D body there is nothing to do, as
// sync_body marks a new one dirty.
void PhysicsWorld::apply_mass(const RigidBody& b) {
    if (BodyEntry* e = entry_of(b); e && e->body) {
        e->mass_dirty = true;
        update_mass(*e);
    }
}

PhysicsWorld::BodyEntry* PhysicsWorld::entry_of(const RigidBody& b) {
    auto it = body_of_component_.find(&b);
    return it == body_of_component_.end() ? nullptr : it->second;
}

PhysicsWorld::BodyEntry* PhysicsWorld::entry_of(b2Body* body) {
    // Reads back the address that sync_body stored when it created the body.
    return body ? reinterpret_cast<BodyEntry*>(body->GetUserData().pointer) : nullptr;
}

// Gives the static body that carries an object's colliders when no RigidBody can; all such
// colliders of the object share it. It is synced at once because sync_fixture, which asks for it
// after the pass over the bodies, needs its frame straight away.
PhysicsWorld::BodyEntry& PhysicsWorld::implicit_body(const GameObject& object) {
    auto [it, added] = implicit_body_of_.try_emplace(&object, nullptr);
    if (!added) return *it->second;
    bodies_.push_back(std::make_unique<BodyEntry>(BodyEntry{.implicit_for = &object}));
    BodyEntry& e = *bodies_.back();
    it->second = &e;
    sync_body(e);
    return e;
}

// Box2D deletes a body's fixtures and joints along with it, so they are dropped first and their
// handles cleared. The colliders and joints stay registered, and a later sync can build them again
// on the bodies that then own them.
void PhysicsWorld::destroy_body(BodyEntry& e) {
    if (!e.body) return;
    for (auto& f : fixtures_)
        if (f->body == e.body) drop_fixture(*f);
    for (auto& j : joints_)
        if (j->joint && (j->joint->GetBodyA() == e.body || j->joint->GetBodyB() == e.body)) {
            world_->DestroyJoint(j->joint);
            j->joint = nullptr;
        }
    world_->DestroyBody(e.body);
    e.body = nullptr;
}

// The cheap test in sync_fixture: true when none of the recorded inputs has changed, so the
// outline need not be worked out. Exact comparison is enough, since a difference here only leads
// on to the tolerant near test.
bool PhysicsWorld::FixtureEntry::Inputs::same(const Collider& c, Frame body) const {
    return known && transform_version == c.object().transform_version() &&
           frame.position == body.position && frame.angle == body.angle && shape == c.shape &&
           offset == c.offset && box_size == c.box_size && radius == c.radius && points == c.points;
}

// A new field that shapes the outline must be recorded here and compared in same, or a change to
// it would go unnoticed.
void PhysicsWorld::FixtureEntry::Inputs::take(const Collider& c, Frame body) {
    known = true;
    transform_version = c.object().transform_version();
    frame = body;
    shape = c.shape;
    offset = c.offset;
    box_size = c.box_size;
    radius = c.radius;
    points = c.points;
}

void PhysicsWorld::drop_fixture(FixtureEntry& e) {
    if (e.fixture) {
        // This fixture's shape counted towards the owner's centroid and inertia, so they have to
        // be worked out again.
        if (BodyEntry* owner = entry_of(e.body)) owner->mass_dirty = true;
        e.body->DestroyFixture(e.fixture);
        triggers_.fixtures_changed();
    }
    // Cleared even where there was no fixture, so that a collider whose shape failed is tried
    // again at its next sync.
    e.fixture = nullptr;
    e.body = nullptr;
    e.built_invalid = false;
}

void PhysicsWorld::drop_unused_implicit_bodies() {
    // An implicit body lasts only while it has a fixture. A collider without a valid shape does
    // not keep one: destroy_body resets its entry, and the next sync tries again.
    for (auto& e : bodies_)
        if (e->implicit_for && e->body && !e->body->GetFixtureList()) destroy_body(*e);
    std::erase_if(bodies_, [&](auto& e) {
        if (!e->implicit_for || e->body) return false;
        implicit_body_of_.erase(e->implicit_for);
        return true;
    });
}

// --- bringing Box2D up to date

void PhysicsWorld::sync() {
    // Bodies come first because outlines are taken in their frames. Masses wait until the fixtures
    // are settled, as they are worked out from the shapes, and joints come last because their
    // stiffness depends on the masses.
    for (std::size_t i = 0; i < bodies_.size(); ++i)
        sync_body(*bodies_[i]);
    for (std::size_t i = 0; i < fixtures_.size(); ++i)
        sync_fixture(*fixtures_[i]);
    drop_unused_implicit_bodies();
    for (auto& e : bodies_)
        update_mass(*e);
    for (auto& j : joints_)
        sync_joint(*j);
}

void PhysicsWorld::sync_body(BodyEntry& e) {
    // An entry has either a RigidBody component or the object that an implicit body stands for.
    const GameObject& o = e.component ? e.component->object() : *e.implicit_for;
    if (!e.body) {
        b2BodyDef def;
        def.type = e.component ? box2d_type(e.component->type) : b2_staticBody;
        // Without a finite place the body starts at Box2D's default, the origin with no turn,
        // until its object moves to a valid one.
        if (placeable(o)) {
            def.position = b2(o.position().xy());
            def.angle = o.rotation().z * kDegToRad;
        }
        if (e.component) def.linearVelocity = b2(e.component->velocity());
        def.userData.pointer = reinterpret_cast<std::uintptr_t>(&e);
        e.body = world_->CreateBody(&def);
        // The body was made at the object's place, so the version test further down finds nothing
        // to move.
        e.synced_version = o.transform_version();
        e.mass_dirty = true;
    }
    if (e.component) {
        const RigidBody& c = *e.component;
        // SetType and SetFixedRotation make Box2D recompute the mass from the shapes, which
        // discards what update_mass set. Marking the mass dirty puts it back later in the sync.
        if (e.body->GetType() != box2d_type(c.type)) {
            e.body->SetType(box2d_type(c.type));
            e.mass_dirty = true;
        }
        e.body->SetGravityScale(c.gravity_scale);
        if (e.body->IsFixedRotation() != c.fixed_rotation) {
            e.body->SetFixedRotation(c.fixed_rotation);
            e.mass_dirty = true;
        }
        // A body that is switched off is only disabled, so its fixtures are still there when it
        // comes back.
        bool simulated = takes_part(c);
        if (e.body->IsEnabled() != simulated) e.body->SetEnabled(simulated);
    }
    if (o.transform_version() != e.synced_version) {
        // Moved by a script or a tween: the body goes where its object is.
        if (placeable(o)) {
            e.body->SetTransform(b2(o.position().xy()), o.rotation().z * kDegToRad);
            // SetTransform does not wake a body, and a sleeping one put in mid-air would hang
            // there.
            e.body->SetAwake(true);
        }
        // Taken even when the place was refused, so a bad position is not tried again until the
        // object changes once more.
        e.synced_version = o.transform_version();
    }
}

// Goes through tests of rising cost: the recorded inputs, then the outline within a tolerance, and
// a rebuild only when both show a change.
void PhysicsWorld::sync_fixture(FixtureEntry& e) {
    Collider& c = *e.component;
    if (!takes_part(c)) {
        drop_fixture(e);
        return;
    }
    // The owner is kept until the hierarchy version changes, which saves looking for it at each
    // sync.
    if (e.owner_version != engine_.hierarchy_version()) {
        e.owner = owning_body(c.object());
        e.owner_version = engine_.hierarchy_version();
    }
    BodyEntry* owner = e.owner ? entry_of(*e.owner) : nullptr;
    // A collider whose owner is missing or has no Box2D body yet goes on its object's implicit
    // static body.
    if (!owner || !owner->body) owner = &implicit_body(c.object());
    const Frame frame = frame_of(*owner->body);
    if (e.body == owner->body && e.built_trigger == c.is_trigger &&
        (e.fixture || e.built_invalid) && e.inputs.same(c, frame))
        return;
    // Recorded before the outline is compared, so that the next sync can stop at the cheap test
    // even if nothing is rebuilt now.
    e.inputs.take(c, frame);
    // Seen from its body, a collider that travels with it keeps the same outline up to rounding,
    // so a moving body does not have its fixtures rebuilt.
    ColliderOutline outline = in_frame(world_outline(c), frame);
    bool unchanged =
        e.body == owner->body && e.built_trigger == c.is_trigger && e.built.near(outline);
    // e.built stays as it is here, so small drifts add up against the outline the fixture was made
    // from and show once they pass the tolerance.
    if (unchanged && (e.fixture || e.built_invalid)) return;

    // The old fixture is destroyed through e.body, so this comes before e.body is set to the new
    // owner.
    drop_fixture(e);
    e.body = owner->body;
    e.built = outline;
    e.built_trigger = c.is_trigger;
    ColliderShape shape = make_shape(outline);
    if (!shape_of(shape)) {
        // No fixture until the outline changes. A beam that grows starts at no area (a zero
        // scale), but a solid shape of a dynamic body that has none lets it fall through.
        e.built_invalid = true;
        const bool far = too_far(outline);
        const bool falls =
            !c.is_trigger && owner->component && owner->component->type == RigidBody::Type::dynamic;
        // warned stays set through later rebuilds, so a collider is reported once for as long as
        // its entry lasts.
        if (!e.warned && (far || falls)) {
            e.warned = true;
            log::warning("physics: the collider of \"" + c.object().path() +
                         "\" is left out of the simulation: " +
                         (far ? "it reaches farther than 100,000 units from its body"
                              : "it has no area (a scale of 0, say)"));
        }
        return;
    }
    b2FixtureDef def;
    def.shape = shape_of(shape);
    // Density only weighs the shapes against each other by area; update_mass scales the total to
    // the body's own mass.
    def.density = 1;
    def.friction = c.friction;
    def.isSensor = c.is_trigger;
    // A fixture carries its collider, while a body carries its entry; the two pointers must not be
    // read as the same type.
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(&c);
    e.fixture = owner->body->CreateFixture(&def);
    triggers_.fixtures_changed();
    // CreateFixture makes Box2D recompute the body's mass from the density, so the component's
    // mass has to be set again.
    owner->mass_dirty = true;
}

void PhysicsWorld::update_mass(BodyEntry& e) {
    if (!e.component || !e.body) return;
    const RigidBody& c = *e.component;
    if (!e.mass_dirty && e.applied_mass == c.mass) return;
    e.mass_dirty = false;
    e.applied_mass = c.mass;
    // The mass still counts as applied for other types; a later change to dynamic marks it dirty
    // again in sync_body.
    if (c.type != RigidBody::Type::dynamic) return;
    // The shapes give the centroid and the spread of inertia; the mass is the body's own.
    e.body->ResetMassData();
    b2MassData shapes;
    e.body->GetMassData(&shapes);
    // Box2D gives the inertia about the body's origin; taking off mass times squared distance
    // leaves that about the centroid. Shapes of mass 2 and inertia 10 with the centroid at (1, 0)
    // leave 10 - 2 * 1 = 8.
    float central_inertia = shapes.I - shapes.mass * b2Dot(shapes.center, shapes.center);
    float scale = shapes.mass > 0 ? c.mass / shapes.mass : 0;
    b2MassData data;
    data.mass = c.mass;
    data.center = c.custom_center_of_mass() ? b2(*c.custom_center_of_mass()) : shapes.center;
    // Scaled to the body's mass, then moved from the centroid back to the origin: for a mass of 4
    // the scale is 2, and 8 * 2 + 4 * 1 = 20. Where the shapes give no inertia, as with fixed
    // rotation, it stays 0.
    data.I = central_inertia * scale > 0
                 ? central_inertia * scale + c.mass * b2Dot(data.center, data.center)
                 : 0;
    e.body->SetMassData(&data);
}

void PhysicsWorld::sync_joint(JointEntry& e) {
    const WheelJoint& j = *e.component;
    GameObject* wheel = j.connected.get();
    b2Body* a = nullptr;
    b2Body* b = nullptr;
    // When the joint or its wheel takes no part, a and b stay null, and the next test destroys a
    // joint made earlier.
    if (takes_part(j) && wheel && receives_callbacks(*wheel)) {
        if (RigidBody* rb = owning_body(j.object())) a = body_handle(*rb);
        if (RigidBody* rb = owning_body(*wheel)) b = body_handle(*rb);
    }
    if (e.joint && (e.joint->GetBodyA() != a || e.joint->GetBodyB() != b)) {
        world_->DestroyJoint(e.joint);
        e.joint = nullptr;
    }
    // Box2D cannot join a body to itself, which would happen when both objects belong to the same
    // ancestor's body.
    if (!a || !b || a == b) return;
    float stiffness = 0, damping = 0;
    // The result depends on the masses of both bodies, so it is worked out at each sync and after
    // update_mass.
    b2LinearStiffness(stiffness, damping, j.frequency, j.damping, a, b);
    if (!e.joint) {
        const GameObject& o = j.object();
        float angle = o.rotation().z * kDegToRad;
        // Turns the axis from the object's space to the world: (0, 1) on an object at 90 degrees
        // becomes (-1, 0).
        Vec2 axis{j.axis.x * std::cos(angle) - j.axis.y * std::sin(angle),
                  j.axis.x * std::sin(angle) + j.axis.y * std::cos(angle)};
        b2Vec2 world_axis = b2(axis);
        world_axis.Normalize();
        b2WheelJointDef def;
        // Initialize takes the anchor and axis in world space and stores them relative to the
        // bodies as they stand now, so both must already be in place.
        def.Initialize(a, b, b2(o.to_world({j.anchor.x, j.anchor.y, 0}).xy()), world_axis);
        def.enableMotor = j.use_motor;
        def.motorSpeed = j.motor().motor_speed * kDegToRad;
        def.maxMotorTorque = j.motor().max_motor_torque;
        def.stiffness = stiffness;
        def.damping = damping;
        e.joint = static_cast<b2WheelJoint*>(world_->CreateJoint(&def));
        return;
    }
    // A joint that exists takes the motor switch and the spring from here; its anchor and axis
    // were fixed when it was made.
    e.joint->EnableMotor(j.use_motor);
    e.joint->SetStiffness(stiffness);
    e.joint->SetDamping(damping);
}

// --- the step

void PhysicsWorld::write_back() {
    // The member is cleared and refilled so that its storage is reused from step to step.
    std::vector<BodyEntry*>& moving = moving_;
    moving.clear();
    for (auto& e : bodies_) {
        // Sleeping and disabled bodies have not moved, so their objects and versions are left
        // alone.
        if (!e->component || !e->body || !e->body->IsEnabled() || !e->body->IsAwake()) continue;
        // A kinematic body moves by its velocity alone, so one at rest has nothing to write back.
        bool kinematic_in_motion = e->body->GetType() == b2_kinematicBody &&
                                   (e->body->GetLinearVelocity().LengthSquared() > 0 ||
                                    e->body->GetAngularVelocity() != 0);
        if (e->body->GetType() == b2_dynamicBody || kinematic_in_motion) moving.push_back(e.get());
    }
    // Parents first, so that a parent's move does not shift a child already placed.
    std::stable_sort(moving.begin(), moving.end(), [](BodyEntry* p, BodyEntry* q) {
        return depth(p->component->object()) < depth(q->component->object());
    });
    for (BodyEntry* e : moving) {
        GameObject& o = e->component->object();
        b2Vec2 p = e->body->GetPosition();
        Vec3 rotation = o.rotation();
        // Box2D knows only the plane, so depth and the turns about x and y are kept from the
        // object.
        o.set_position({p.x, p.y, o.position().z});
        o.set_rotation({rotation.x, rotation.y, wrap_degrees(e->body->GetAngle() * kRadToDeg)});
        // Marks this move as the body's own; otherwise the next sync would take it for a script's
        // move and would set and wake the body again.
        e->synced_version = o.transform_version();
    }
}

void PhysicsWorld::gather_trigger_candidates() {
    candidates_.clear();
    // The body is tested as well, because a collider can be on while the RigidBody that owns it is
    // off.
    for (auto& e : fixtures_)
        if (e->fixture && e->body->IsEnabled() && takes_part(*e->component))
            candidates_.push_back({e->component, e->serial, e->fixture});
}

void PhysicsWorld::fixed_step(float dt) {
    // Changes made since the last step must reach Box2D before it moves anything. Triggers are
    // updated after write_back, when the objects stand where the step put them.
    sync();
    world_->Step(dt, kVelocityIterations, kPositionIterations);
    write_back();
    gather_trigger_candidates();
    triggers_.update(candidates_);
}

} // namespace eng
