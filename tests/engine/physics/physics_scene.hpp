/*
 * Gives the physics tests an engine with a platform, helpers that add objects, box colliders and
 * bodies, and a behaviour that logs trigger callbacks. A test builds its scene, calls steps to
 * advance time and then reads positions or logs.
 */
#pragma once
// Small scenes built in code, stepped one physics step (0.02 s) per frame.

#include "engine/core/engine.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/type_info.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/runner/platform.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace eng::test {

/// Counts the trigger callbacks of its object and the names of the other objects.
class ContactLog : public Behaviour {
  public:
    static void describe(TypeInfo<ContactLog>&) {}
    void trigger_enter(Collider& other) override { enters.push_back(other.object().name); }
    void trigger_stay(Collider& other) override { stays.push_back(other.object().name); }
    void trigger_exit(Collider& other) override { exits.push_back(other.object().name); }
    std::vector<std::string> enters, stays, exits;
};

// Fixtures are made anew for each test while the registry may already hold the type from an
// earlier one, so it is added only if it is absent.
template <class T>
void register_once(const char* name) {
    if (!registry().behaviour(typeid(T))) registry().add_behaviour<T>(name);
}

class PhysicsScene : public ::testing::Test {
  protected:
    static constexpr float kStep = 0.02f;

    PhysicsScene() { register_once<ContactLog>("ContactLog"); }

    void steps(int n) {
        for (int i = 0; i < n; ++i)
            engine.step(kStep);
    }

    GameObject& object(const std::string& name, Vec2 at, GameObject* parent = nullptr) {
        GameObject& o = engine.create_object(name, parent);
        o.set_position({at.x, at.y, 0});
        return o;
    }

    // The shape is left at the collider's default, which has to be the box. The size is the full
    // width and height, so {1, 1} reaches 0.5 to either side of the offset.
    static Collider& box(GameObject& o, Vec2 size, bool trigger = false, Vec2 offset = {}) {
        auto& c = o.add<Collider>();
        c.box_size = size;
        c.is_trigger = trigger;
        c.offset = offset;
        return c;
    }

    static RigidBody& body(GameObject& o, RigidBody::Type type, float gravity_scale = 1) {
        auto& b = o.add<RigidBody>();
        b.type = type;
        b.gravity_scale = gravity_scale;
        return b;
    }

    // The order matters: the platform is built on the engine, and members are destroyed in
    // reverse, so the engine outlives it.
    Engine engine{EngineConfig{}};
    Platform platform{engine};
};

} // namespace eng::test
