/*
 * Turns the two virtual axes into a velocity; steer replaces the body's whole velocity, so axes at
 * zero bring it to a stop.
 */
#include "game/shell/joystick_steering.hpp"

#include "engine/input/input.hpp"
#include "engine/physics/rigid_body.hpp"
#include "game/shell/scene_lookup.hpp"

namespace game {

void read_steering(float& x, float& y) {
    eng::Input& input = engine().input;
    x = input.axis("Horizontal");
    y = input.axis("Vertical");
}

void steer(eng::RigidBody& body, float x, float y, float speed) {
    body.set_velocity({x * speed, y * speed});
}

} // namespace game
