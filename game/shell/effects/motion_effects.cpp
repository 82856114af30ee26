/*
 * Starts one tween on the behaviour's own object in each start() and leaves the motion to the
 * tween system. The pose at that moment is where the motion begins, so the object must be in place
 * beforehand.
 */
#include "game/shell/effects/motion_effects.hpp"

#include "engine/core/game_object.hpp"
#include "engine/tween/tween_system.hpp"
#include "game/shell/scene_lookup.hpp"

namespace game {
namespace {

eng::TweenSystem& tweens() {
    return engine().tweens;
}

void turn_by(eng::GameObject& o, float degrees) {
    eng::Vec3 r = o.local_rotation();
    o.set_local_rotation({r.x, r.y, r.z + degrees});
}

} // namespace

void ArrowEffect::start() {
    tweens().scale(object(), {.x = 0.98f, .speed = 0.1f, .loop = eng::Loop::ping_pong});
}

void DownArrowEffect::start() {
    eng::Vec3 p = object().position();
    // The target is an absolute position: an object that starts at y = 2 bobs between 2 and 1.8.
    tweens().move(object(), {.x = p.x,
                             .y = p.y - 0.2f,
                             .z = 0,
                             .time = 0.5f,
                             .ease = eng::Ease::out_sine,
                             .loop = eng::Loop::ping_pong});
}

void LeftArrowEffect::start() {
    eng::Vec3 p = object().position();
    tweens().move(object(), {.x = p.x + 0.2f,
                             .y = p.y,
                             .z = 0,
                             .time = 0.5f,
                             .ease = eng::Ease::out_sine,
                             .loop = eng::Loop::ping_pong});
}

void ScaleBtnEffect::start() {
    tweens().scale(object(), {.x = 1.1f,
                              .y = 1.1f,
                              .time = 0.5f,
                              .ease = eng::Ease::out_elastic,
                              .loop = eng::Loop::ping_pong});
}

void ButtonEffect::start() {
    // Sets the upper end of the wobble: from 0 the object goes to 5, and the swing to -5 covers 10
    // degrees in about 0.22 s.
    turn_by(object(), 5);
    tweens().rotate(object(), {.z = -5, .speed = 45, .loop = eng::Loop::ping_pong});
}

void Rotation::start() {
    turn_by(object(), 5);
    // No loop is given, so it ends at the target: 15005 degrees at 20 a second.
    tweens().rotate(object(), {.z = -15000, .speed = 20});
}

void LoopRotate::start() {
    turn_by(object(), 0);
    // Three whole turns bring an object that starts at 0 back to the same angle, so the restart
    // does not show; a pass takes 1080 / 45 = 24 s.
    tweens().rotate(object(), {.z = -1080, .speed = 45, .loop = eng::Loop::loop});
}

} // namespace game
