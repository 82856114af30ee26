#pragma once
// A 2D physics body on Box2D. A dynamic body moves its object; a kinematic or static body
// follows its object when a script or tween moves it, and a kinematic body with a velocity
// moves its object by it. A disabled body takes no part in the simulation.

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

#include <optional>
#include <string>

namespace eng {

class GameObject;

class RigidBody : public Component {
  public:
    /// `fixed` is "static" in scene files and snapshots.
    enum class Type { dynamic, kinematic, fixed };

    std::string_view kind() const override { return "body"; }
    static void describe(ComponentInfo<RigidBody>& c);

    Type type = Type::dynamic;
    float gravity_scale = 1;
    /// Kilograms; the shapes' inertia is scaled to it.
    float mass = 1;
    bool fixed_rotation = false;

    /// World units per second.
    Vec2 velocity() const;
    void set_velocity(Vec2 v);
    /// Degrees per second, counter-clockwise.
    float angular_velocity() const;
    /// Centre of mass in the object's space (unscaled, as the body sees it).
    Vec2 center_of_mass() const;
    void set_center_of_mass(Vec2 local);
    /// The centre of mass set by script, if any (otherwise the shapes' centroid is used).
    const std::optional<Vec2>& custom_center_of_mass() const { return center_of_mass_; }

  protected:
    void attached() override;
    void detached() override;

  private:
    /// The scene-file name of the type: "dynamic", "kinematic" or "static".
    std::string type_name() const;
    void set_type_name(std::string name);

    Vec2 velocity_{};
    std::optional<Vec2> center_of_mass_;
};

/// The body of this object or of its nearest ancestor that has one; null when there is none.
RigidBody* owning_body(const GameObject& object);

} // namespace eng
