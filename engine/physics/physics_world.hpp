#pragma once
// The Box2D world behind the physics components. Each physics step: bring Box2D up to date
// with the objects (bodies created or removed, objects moved by script or tween, colliders
// rebuilt for a new scale, joints), step, write dynamic and moving kinematic bodies back to
// their objects, then deliver trigger contacts (see TriggerContacts).
//
// Gravity is (0, -9.81). Provided through engine.service<PhysicsWorld>() and added as a
// subsystem by the platform.

#include "engine/core/subsystem.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/collider_shape.hpp"
#include "engine/physics/trigger_contacts.hpp"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

class b2Body;
class b2Fixture;
class b2World;
class b2WheelJoint;

namespace eng {

class Collider;
class Engine;
class GameObject;
class RigidBody;
class WheelJoint;

class PhysicsWorld : public Subsystem {
  public:
    static constexpr float kGravity = -9.81f;

    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// The world that the components of this object use; null for templates or without one.
    static PhysicsWorld* of(const GameObject& object);

    void fixed_step(float dt) override;

    // components joining and leaving the world
    void add(Collider& c);
    void remove(Collider& c);
    void add(RigidBody& b);
    void remove(RigidBody& b);
    void add(WheelJoint& j);
    void remove(WheelJoint& j);

    /// Box2D's objects of a component; null until the next step creates them.
    b2Body* body_handle(const RigidBody& b) const;
    b2WheelJoint* joint_handle(const WheelJoint& j) const;
    /// Recomputes the body's mass data now (a new centre of mass).
    void apply_mass(const RigidBody& b);

    /// Brings Box2D up to date with the objects; runs before every step.
    void sync();
    b2World& box2d() { return *world_; }

  private:
    struct BodyEntry {
        RigidBody* component = nullptr;
        /// Set for the implicit static body of an object whose colliders have no body.
        const GameObject* implicit_for = nullptr;
        b2Body* body = nullptr;
        unsigned synced_version = 0;
        bool mass_dirty = true;
        float applied_mass = 0;
    };
    struct FixtureEntry {
        Collider* component = nullptr;
        std::uint64_t serial = 0;
        /// The collider's body component (null: none), as of the engine's hierarchy version.
        RigidBody* owner = nullptr;
        std::uint64_t owner_version = ~std::uint64_t{0};
        b2Fixture* fixture = nullptr;
        b2Body* body = nullptr;
        /// The outline in the body's frame that the fixture was made from.
        ColliderOutline built{};
        bool built_trigger = false;
        bool built_invalid = false;
        /// Said once that it is left out of the simulation.
        bool warned = false;
        /// What the outline was last worked out from: while all of it stays the same, so does
        /// the outline, and working it out again every step is skipped.
        struct Inputs {
            unsigned transform_version = 0;
            Frame frame{};
            Collider::Shape shape{};
            Vec2 offset{}, box_size{};
            float radius = 0;
            std::vector<Vec2> points;
            bool known = false;
            bool same(const Collider& c, Frame body) const;
            void take(const Collider& c, Frame body);
        } inputs{};
    };
    struct JointEntry {
        WheelJoint* component = nullptr;
        b2WheelJoint* joint = nullptr;
    };
    void sync_body(BodyEntry& e);
    void sync_fixture(FixtureEntry& e);
    void sync_joint(JointEntry& e);
    BodyEntry* entry_of(const RigidBody& b);
    BodyEntry& implicit_body(const GameObject& object);
    BodyEntry* entry_of(b2Body* body);
    void destroy_body(BodyEntry& e);
    void drop_fixture(FixtureEntry& e);
    void drop_unused_implicit_bodies();
    void update_mass(BodyEntry& e);
    void write_back();
    /// Fills candidates_.
    void gather_trigger_candidates();

    Engine& engine_;
    std::unique_ptr<b2World> world_;
    std::vector<std::unique_ptr<BodyEntry>> bodies_; // in the order they joined
    // Where each body's entry is, since every collider asks for its body's at every step.
    std::unordered_map<const RigidBody*, BodyEntry*> body_of_component_;
    std::unordered_map<const GameObject*, BodyEntry*> implicit_body_of_;
    std::vector<std::unique_ptr<FixtureEntry>> fixtures_;
    std::vector<std::unique_ptr<JointEntry>> joints_;
    std::uint64_t next_serial_ = 1;
    TriggerContacts triggers_;
    // Working lists of each step, kept so that a step allocates nothing.
    std::vector<BodyEntry*> moving_;
    std::vector<TriggerContacts::Candidate> candidates_;
};

} // namespace eng
