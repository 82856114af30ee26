/*
 * Turns an object with the pointer: the press stores the angle between pointer and object, and a
 * drag subtracts it from the pointer's new angle, so the press must come first.
 */
#include "game/shell/effects/rotate_axix.hpp"

#include "engine/core/errors.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/input/input.hpp"
#include "engine/render/camera.hpp"
#include "game/shell/scene_lookup.hpp"

#include <cmath>

namespace game {

float RotateAxix::pointer_angle() const {
    eng::Camera* camera = eng::Camera::main();
    if (!camera) eng::abort_step("RotateAxix needs a main camera");
    eng::Vec3 centre = camera->world_to_screen(object().position());
    eng::Vec2 d = engine().input.pointer() - eng::Vec2{centre.x, centre.y};
    return std::atan2(d.y, d.x) * eng::kRadToDeg;
}

void RotateAxix::pointer_down() {
    eng::log::info("123");
    eng::Vec2 r = object().right();
    baseAngle = pointer_angle() - std::atan2(r.y, r.x) * eng::kRadToDeg;
}

void RotateAxix::pointer_drag() {
    // Grabbed at 100 degrees while turned to 30, the object stores 70; dragging to 120 turns it to
    // 50.
    object().set_rotation({0, 0, pointer_angle() - baseAngle});
}

} // namespace game
