/*
 * Scales the crane's beams up and down with tweens and, at the end of a lift, takes away the
 * player's buttons, the crane's 2D physics and the camera's follow. Objects are looked up by name
 * on each call, so no reference is kept here from one scene to the next. The beam count and the
 * button names serve both the code that works the objects and the declared list of reached names,
 * so a change to either constant reaches both.
 */
#include "game/surface/ufo_crane.hpp"

#include "engine/core/game_object.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/render/ui.hpp"
#include "engine/tween/tween_system.hpp"
#include "game/shell/follow/smooth_follow.hpp"
#include "game/shell/scene_lookup.hpp"
#include "game/shell/scene_routines.hpp"

#include <string>

namespace game {
namespace {

constexpr int kLightBeams = 5;
constexpr int kMiddleBeam = 3;
constexpr const char* kDirectionButtons[] = {"UfoLeft", "UfoRight", "UfoUp", "UfoDown"};

eng::GameObject& light_beam(int n) {
    return numbered("UfoLightBeam", n);
}

} // namespace

void crane_light_beams_on(const eng::Message& then) {
    for (int n = 1; n <= kLightBeams; ++n) {
        eng::TweenParams grow{.x = 1, .y = 1, .time = 1};
        // The five tweens all last 1 s, so the last one started carries `then`: the script's step
        // comes once, not once per beam.
        if (n == kLightBeams) grow.on_complete = then;
        engine().tweens.scale(light_beam(n), grow);
    }
}

void crane_main_beam_on() {
    eng::ScriptEngine& e = engine();
    e.tweens.scale(named("UfoMainBeam"), {.x = 0.67f, .y = 0.46f, .time = 1});
}

void crane_beams_off() {
    eng::ScriptEngine& e = engine();
    for (int n = 1; n <= kLightBeams; ++n)
        if (n != kMiddleBeam) e.tweens.scale(light_beam(n), {.x = 0, .y = 0, .time = 1});
    // The middle beam keeps its length and thins out.
    e.tweens.scale(light_beam(kMiddleBeam), {.x = 0, .y = 1, .time = 1});
    e.tweens.scale(named("UfoMainBeam"), {.x = 0, .y = 0, .time = 1, .delay = 0.3f});
}

template <class Follow>
void end_crane_lift(eng::GameObject& crane) {
    for (const char* name : kDirectionButtons)
        named(name).require<eng::UiButton>().set_enabled(false);
    // White at alpha 0: the image component stays and draws nothing visible.
    for (const char* name : kDirectionButtons)
        named(name).require<eng::UiImage>().color = {1, 1, 1, 0};
    crane.remove(crane.require<eng::RigidBody>());
    // A 3D collider or one of another shape stays on the crane.
    for (eng::Collider* c : crane.get_all<eng::Collider>())
        if (c->shape == eng::Collider::Shape::box && !c->is_3d) crane.remove(*c);
    eng::GameObject& camera = named("Main Camera");
    camera.remove(camera.require<Follow>());
    completion_cheer();
    crane_beams_off();
}

// The template's body is in this source file, so each `Follow` type in use needs its instantiation
// here; another type would fail to link.
template void end_crane_lift<UFOSmoothFollow2D>(eng::GameObject& crane);
template void end_crane_lift<UFO2SmoothFollow2D>(eng::GameObject& crane);

eng::Reaches crane_reaches() {
    // The camera's follow is the scene script's to add, when the lift begins.
    eng::Reaches out{eng::reach_series("UfoLightBeam#", 1, kLightBeams), eng::reach("UfoMainBeam"),
                     eng::reach("Main Camera")};
    // Declared with the two components that end_crane_lift requires of each button.
    for (const char* name : kDirectionButtons)
        out.push_back(eng::reach<eng::UiButton, eng::UiImage>(name));
    return out;
}

} // namespace game
