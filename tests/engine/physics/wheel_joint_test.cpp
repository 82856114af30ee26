/*
 * Runs wheel joints with motors and checks the speed they reach, the direction a rover drives and
 * what happens when the wheel's body is replaced. The fixture makes round dynamic wheels and joins
 * them to an axle or a rover, then the tests step and read speeds in degrees per second.
 */
#include "physics_scene.hpp"

#include "engine/physics/wheel_joint.hpp"

namespace eng::test {
namespace {

class WheelScene : public PhysicsScene {
  protected:
    GameObject& wheel(const std::string& name, Vec2 at) {
        GameObject& w = object(name, at);
        auto& c = w.add<Collider>();
        c.shape = Collider::Shape::circle;
        c.radius = 0.4f;
        body(w, RigidBody::Type::dynamic);
        return w;
    }
    // The anchor is relative to the object with the joint and should meet the wheel's centre: a
    // rover at (0, 1) with the anchor (-0.8, -0.6) fits a wheel at (-0.8, 0.4).
    WheelJoint& joint(GameObject& on, GameObject& w, Vec2 anchor, float speed) {
        auto& j = on.add<WheelJoint>();
        j.connected = ObjectRef(&w);
        j.anchor = anchor;
        j.set_motor({.motor_speed = speed, .max_motor_torque = 1000});
        return j;
    }
};

TEST_F(WheelScene, MotorTurnsTheWheelAtItsSpeedInDegreesPerSecond) {
    GameObject& axle = object("Axle", {0, 0});
    body(axle, RigidBody::Type::fixed);
    GameObject& w = wheel("Wheel", {0, -1});
    WheelJoint& j = joint(axle, w, {0, -1}, -180);

    steps(100);
    EXPECT_NEAR(w.require<RigidBody>().angular_velocity(), -180, 1);
    EXPECT_NEAR(j.joint_speed(), -180, 1);
    EXPECT_NEAR(w.position().x, 0, 1e-3) << "the suspension holds the wheel on its axis";

    // The motor is changed while the joint runs, and the wheel has to reverse from -180 to 360
    // within a second.
    j.set_motor({.motor_speed = 360, .max_motor_torque = 1000});
    steps(50);
    EXPECT_NEAR(w.require<RigidBody>().angular_velocity(), 360, 1);
    EXPECT_FLOAT_EQ(j.motor().motor_speed, 360);
}

// Forward motor speeds are negative: the wheels turn clockwise and the rover drives right.
TEST_F(WheelScene, NegativeMotorSpeedDrivesARoverRight) {
    GameObject& ground = object("Ground", {0, -0.5f});
    box(ground, {100, 1});
    GameObject& rover = object("Rover", {0, 1});
    box(rover, {2, 0.5f});
    body(rover, RigidBody::Type::dynamic).mass = 5;
    GameObject& back = wheel("Back", {-0.8f, 0.4f});
    GameObject& front = wheel("Front", {0.8f, 0.4f});
    joint(rover, back, {-0.8f, -0.6f}, -400);
    WheelJoint& idle = joint(rover, front, {0.8f, -0.6f}, 0);
    // A motor with speed 0 would hold the wheel still with up to 1000 of torque, so it is switched
    // off to let the wheel roll.
    idle.use_motor = false;

    steps(150);
    EXPECT_GT(rover.position().x, 2);
    EXPECT_GT(front.position().x, 2) << "the free wheel rolls along";
    EXPECT_LT(front.require<RigidBody>().angular_velocity(), 0);
    // The wrapped angle has no negative values to test for: a lean of -5 degrees reads as 355,
    // hence the two ranges.
    float tilt = wrap_degrees(rover.rotation().z);
    EXPECT_TRUE(tilt < 20 || tilt > 340) << tilt;
}

TEST_F(WheelScene, JointIsRemadeWhenItsWheelGetsANewBody) {
    GameObject& axle = object("Axle", {0, 0});
    body(axle, RigidBody::Type::fixed);
    GameObject& w = wheel("Wheel", {0, -1});
    WheelJoint& j = joint(axle, w, {0, -1}, 90);
    steps(30);
    w.remove(w.require<RigidBody>());
    steps(1); // the removal takes effect at the end of the frame
    // With no body on the wheel there is no joint to measure, and the speed reads as zero.
    EXPECT_FLOAT_EQ(j.joint_speed(), 0);
    body(w, RigidBody::Type::dynamic);
    // The test does not touch the joint again: connected and the motor settings outlast the old
    // body, and the joint made for the new one gets back to 90.
    steps(60);
    EXPECT_NEAR(j.joint_speed(), 90, 1);
}

} // namespace
} // namespace eng::test
