#pragma once
// Steering a UFO with the virtual joystick: the scene reads the axes every frame into its
// direction fields and sets the UFO's velocity from them every physics step.

namespace eng {
class RigidBody;
}

namespace game {

/// The virtual axes "Horizontal" and "Vertical" as the player holds them now, each -1..1.
void read_steering(float& x, float& y);

/// Sets the body's velocity to (x × speed, y × speed), speed in world units a second.
void steer(eng::RigidBody& body, float x, float y, float speed);

} // namespace game
