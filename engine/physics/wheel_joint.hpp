#pragma once
// A wheel joint between this object's body and a wheel object's body: suspension along an
// axis and a motor (speed in degrees per second, maximum torque) that scripts read and write.

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object_ref.hpp"

namespace eng {

struct JointMotor {
    /// Degrees per second of the wheel relative to this body; negative turns clockwise.
    float motor_speed = 0;
    /// Newton metres.
    float max_motor_torque = 10000;
};

class WheelJoint : public Component {
  public:
    std::string_view kind() const override { return "wheel_joints"; }
    static void describe(ComponentInfo<WheelJoint>& c);

    /// The wheel (an object with its own dynamic body and a circle collider).
    ObjectRef connected;
    /// Anchor on this body, in this object's space.
    Vec2 anchor{};
    /// Suspension axis in this object's space.
    Vec2 axis{0, 1};
    /// Suspension spring, in hertz, and its damping ratio.
    float frequency = 4;
    float damping = 0.7f;
    bool use_motor = true;

    JointMotor motor() const { return motor_; }
    void set_motor(JointMotor m);
    /// The wheel's turning speed relative to this body, in degrees per second.
    float joint_speed() const;

  protected:
    void attached() override;
    void detached() override;

  private:
    JointMotor motor_{};
};

} // namespace eng
