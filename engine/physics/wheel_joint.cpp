/*
 * Connects a wheel joint component to the Box2D joint that PhysicsWorld holds for it. The motor
 * settings stay here in degrees and are converted on their way into Box2D. While there is no Box2D
 * joint yet, set_motor() just stores them and joint_speed() answers 0.
 */
#include "engine/physics/wheel_joint.hpp"

#include "engine/core/component_info.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/json.hpp"
#include "engine/physics/physics_world.hpp"

#include <box2d/b2_body.h>
#include <box2d/b2_wheel_joint.h>

namespace eng {
namespace {

b2WheelJoint* handle(const WheelJoint& j) {
    if (!j.on_object()) return nullptr;
    auto* world = PhysicsWorld::of(j.object());
    return world ? world->joint_handle(j) : nullptr;
}

} // namespace

void WheelJoint::describe(ComponentInfo<WheelJoint>& c) {
    c.field("connected", &WheelJoint::connected)
        .field("anchor", &WheelJoint::anchor)
        .field("axis", &WheelJoint::axis,
               [](Vec2 axis, LoadContext& ctx) {
                   // A vector this short, such as (0, 0), cannot be normalised into a usable
                   // direction.
                   if (axis.length() < 1e-6f) ctx.fail("the axis needs a direction");
               })
        .field("frequency", &WheelJoint::frequency, not_below(0))
        .field("damping", &WheelJoint::damping, not_below(0))
        .field_at(
            "motor_speed", [](auto& j) -> auto& { return j.motor_.motor_speed; })
        .field_at(
            "max_motor_torque", [](auto& j) -> auto& { return j.motor_.max_motor_torque; },
            not_below(0))
        .field("use_motor", &WheelJoint::use_motor)
        .shown("joint_speed", [](const WheelJoint& j) { return j.joint_speed(); });
}

void WheelJoint::set_motor(JointMotor m) {
    motor_ = m;
    if (b2WheelJoint* joint = handle(*this)) {
        // Box2D takes radians per second, so 180 becomes about 3.14; the torque needs no
        // conversion.
        joint->SetMotorSpeed(m.motor_speed * kDegToRad);
        joint->SetMaxMotorTorque(m.max_motor_torque);
        // Box2D does not solve joints between sleeping bodies, so both are woken for the new motor
        // to take hold.
        joint->GetBodyA()->SetAwake(true);
        joint->GetBodyB()->SetAwake(true);
    }
}

float WheelJoint::joint_speed() const {
    b2WheelJoint* joint = handle(*this);
    return joint ? joint->GetJointAngularSpeed() * kRadToDeg : 0;
}

void WheelJoint::attached() {
    if (auto* world = PhysicsWorld::of(object())) world->add(*this);
}

void WheelJoint::detached() {
    if (auto* world = PhysicsWorld::of(object())) world->remove(*this);
}

} // namespace eng
