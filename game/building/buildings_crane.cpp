// After the eighth tower: the satellite lights the city, the crane UFO comes, the player lifts
// the stones away with its beam, and the next button leads on.

#include "engine/audio/audio_source.hpp"
#include "engine/core/clock.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/render/animator.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/ui.hpp"
#include "engine/tween/tween_system.hpp"
#include "game/building/buildings.hpp"
#include "game/shell/follow/smooth_follow.hpp"
#include "game/shell/scene_index.hpp"
#include "game/shell/scene_lookup.hpp"
#include "game/shell/scene_routines.hpp"
#include "game/surface/stons_coll.hpp"
#include "game/surface/ufo_crane.hpp"

#include <algorithm>

namespace game {
namespace {

/// The satellite's glide takes this many frames' durations, read when it starts.
constexpr float kSatelliteFrames = 500;

// A missing component is a normal case here: get gives null and nothing is removed.
template <class T>
void remove_if_present(eng::GameObject& o) {
    if (T* c = o.get<T>()) o.remove(*c);
}

} // namespace

// The duration is fixed once from the current frame's length: at 1/60 s a frame, 500 frames make
// about 8.3 s, at 1/30 s about 16.7 s. Scaling and moving share time and delay so that they end
// together, and only the move names the next step, so LaserShow runs once.
void Buildings::SateliteAL() {
    float time = kSatelliteFrames * engine().clock.delta;
    eng::GameObject& satellite = named("Stlite");
    engine().tweens.scale(satellite, {.x = 1, .y = 1, .time = time, .delay = 1});
    engine().tweens.move(satellite, {.x = 1.29f,
                                     .y = 1.16f,
                                     .time = time,
                                     .delay = 1,
                                     .on_complete = step<&Buildings::LaserShow>()});
}

void Buildings::LaserShow() {
    named("Satellite").require<eng::AudioSource>().play();
    engine().tweens.scale(
        named("Lazer"),
        {.x = 0.8f, .y = 0.8f, .time = 0.2f, .on_complete = step<&Buildings::Lazeroff>()});
}

// The 2 s delay is how long the beam stays at full size before it shrinks; CameraM then stops the
// sound that LaserShow started.
void Buildings::Lazeroff() {
    engine().tweens.scale(
        named("Lazer"),
        {.x = 0, .y = 0, .time = 0.2f, .delay = 2, .on_complete = step<&Buildings::CameraM>()});
}

void Buildings::CameraM() {
    named("Satellite").require<eng::AudioSource>().stop();
    engine().tweens.move(
        named("Main Camera"),
        {.x = 23.3f, .y = 0, .time = 2, .delay = 0.5f, .on_complete = step<&Buildings::UFOMove>()});
}

// The target is in the crane's local space, so it is relative to the parent, unlike the camera's x
// of 23.3 in the step before.
void Buildings::UFOMove() {
    engine().tweens.move(named("UfoMachine"), {.x = 22.88f,
                                               .y = 0,
                                               .time = 2,
                                               .space = eng::Space::local,
                                               .on_complete = step<&Buildings::UfoBtnAL>()});
}

// The walls that were switched off after the last tower are used again, and UFOStoper is moved to
// suit the stone field.
void Buildings::UfoBtnAL() {
    (*UfoStop).set_active(true);
    named("UFOStoper").set_local_position({19.3f, -1.6f, 0});
    named("UFOs").require<eng::AudioSource>().play();
    crane_light_beams_on(step<&Buildings::MainLezer>());
}

// Makes the stones liftable and gives the crane to the player. It must run once per scene, as it
// adds components to every stone and a follow to the camera.
void Buildings::MainLezer() {
    for (int i = 1; i <= kStones; ++i) {
        eng::GameObject& stone = numbered("R", i);
        // A trigger, so that the stones hanging in the beam do not push the crane about.
        auto& collider = stone.add<eng::Collider>();
        collider.shape = eng::Collider::Shape::circle;
        collider.is_trigger = true;
        eng::Vec2 size = stone.require<eng::SpriteRenderer>().drawn_size();
        // The smaller side sets the circle, so it stays within the sprite's drawn rectangle: a
        // stone drawn 0.8 by 0.6 gets a radius of 0.3.
        collider.radius = 0.5f * std::min(size.x, size.y);
        stone.add<eng::RigidBody>().type = eng::RigidBody::Type::kinematic;
        stone.add<StonsCOll>();
    }
    (*UFOBtnsShow).set_active(true);
    eng::GameObject& crane = named("UfoMachine");
    // Until now rb still refers to the last tower UFO; it has to change before UFO1Movement lets
    // the physics step use it.
    rb = &crane;
    UFO1BtnsStop = true;
    UFO1Movement = true;
    (*UfoBorders).set_active(true);
    named("Main Camera").add<UFO2SmoothFollow2D>().target = &crane;
    crane_main_beam_on();
    crane.require<eng::Animator>().set_enabled(true);
}

// The lift is over when no child is left under Stones. The flag is tested first, so the stones are
// not looked up outside the lift.
void Buildings::lift_end_test() {
    if (!UFO1BtnsStop || named("Stones").child_count() > 0) return;
    end_lift();
}

// Steering stops first, so that the tween can take the crane away without the physics step driving
// it too.
void Buildings::end_lift() {
    UFO1Movement = false;
    eng::GameObject& crane = named("UfoMachine");
    crane.require<eng::Animator>().set_enabled(false);
    end_crane_lift<UFO2SmoothFollow2D>(crane);
    named("UFOs").require<eng::AudioSource>().stop();
    eng::GameObject& camera = named("Main Camera");
    remove_if_present<UFOSmoothFollow2D>(camera);
    eng::log::info("OK");
    (*UfoStop).set_active(false);
    engine().tweens.move(crane, {.x = 29.48f, .y = 5.79f, .time = 1, .delay = 0.1f});
    // The camera waits 1 s while the crane flies off, which takes 1.1 s with its delay, and
    // NextBtnM follows after 3 s in all.
    camera_home(1, step<&Buildings::NextBtnM>());
    // Clearing the flag makes the end test pass over this from the next frame on; otherwise the
    // empty stone field would start the ending again every frame.
    UFO1BtnsStop = false;
}

void Buildings::NextBtnM() {
    completion_cheer();
    start_routine(next_button_reveal());
    eng::log::info("NextBtn");
}

void Buildings::NextScene() {
    engine().load_scene(scene::final_scene);
}

} // namespace game
