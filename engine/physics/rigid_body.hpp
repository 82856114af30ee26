#pragma once
// A 2D physics body on Box2D. A dynamic body moves its object; a kinematic or static body
// follows its object when a script or tween moves it.

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

namespace eng {

class RigidBody : public Component {
  public:
    enum class Type { dynamic, kinematic, fixed };

    std::string_view kind() const override { return "body"; }
    void load(const Json& value, LoadContext& ctx) override;
    void dump(Json& object_json) const override;
    void copy_from(const Component& other) override;

    Type type = Type::dynamic;
    float gravity_scale = 1;
    float mass = 1;
    bool fixed_rotation = false;

    Vec2 velocity() const;
    void set_velocity(Vec2 v);
    float angular_velocity() const;
    /// Centre of mass in the object's space.
    Vec2 center_of_mass() const;
    void set_center_of_mass(Vec2 local);

  protected:
    void attached() override;
    void detached() override;
    void enabled_changed() override;
};

} // namespace eng
