#include "engine/physics/wheel_joint.hpp"

#include "engine/core/field_codec.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/json.hpp"
#include "engine/physics/physics_world.hpp"

#include <box2d/b2_body.h>
#include <box2d/b2_wheel_joint.h>

namespace eng {
namespace {

b2WheelJoint* handle(const WheelJoint& j) {
    auto* world = PhysicsWorld::of(j.object());
    return world ? world->joint_handle(j) : nullptr;
}

void require_non_negative(float v, LoadContext& ctx) {
    if (v < 0) ctx.fail("must not be negative");
}

} // namespace

void WheelJoint::load(const Json& v, LoadContext& ctx) {
    if (!v.is_object()) ctx.fail("each wheel joint must be an object");
    const std::string outer = ctx.field;
    for (auto& [key, value] : v.items()) {
        ctx.field = outer + "." + key;
        if (key == "connected")
            FieldCodec<ObjectRef>::load(value, connected, ctx);
        else if (key == "anchor")
            FieldCodec<Vec2>::load(value, anchor, ctx);
        else if (key == "axis") {
            FieldCodec<Vec2>::load(value, axis, ctx);
            if (axis.length() < 1e-6f) ctx.fail("the axis needs a direction");
        } else if (key == "frequency") {
            FieldCodec<float>::load(value, frequency, ctx);
            require_non_negative(frequency, ctx);
        } else if (key == "damping") {
            FieldCodec<float>::load(value, damping, ctx);
            require_non_negative(damping, ctx);
        } else if (key == "motor_speed") {
            FieldCodec<float>::load(value, motor_.motor_speed, ctx);
        } else if (key == "max_motor_torque") {
            FieldCodec<float>::load(value, motor_.max_motor_torque, ctx);
            require_non_negative(motor_.max_motor_torque, ctx);
        } else if (key == "use_motor") {
            FieldCodec<bool>::load(value, use_motor, ctx);
        } else {
            ctx.fail("unknown key (connected, anchor, axis, frequency, damping, motor_speed, "
                     "max_motor_torque, use_motor)");
        }
    }
    ctx.field = outer;
}

void WheelJoint::dump(Json& o) const {
    o["wheel_joints"].push_back({{"motor_speed", motor_.motor_speed},
                                 {"max_motor_torque", motor_.max_motor_torque},
                                 {"joint_speed", joint_speed()}});
}

void WheelJoint::copy_from(const Component& other) {
    Component::copy_from(other);
    auto& j = static_cast<const WheelJoint&>(other);
    connected = j.connected;
    anchor = j.anchor;
    axis = j.axis;
    frequency = j.frequency;
    damping = j.damping;
    use_motor = j.use_motor;
    motor_ = j.motor_;
}

void WheelJoint::set_motor(JointMotor m) {
    motor_ = m;
    if (b2WheelJoint* joint = handle(*this)) {
        joint->SetMotorSpeed(m.motor_speed * kDegToRad);
        joint->SetMaxMotorTorque(m.max_motor_torque);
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
