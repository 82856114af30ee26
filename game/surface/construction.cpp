/*
 * Runs a scene as a chain of steps, in which a tween or caption carries the next step as its
 * completion message. The curtain and a caption lead to the rover's drive buttons; the rover
 * drives out once after the lower rocks and once after the upper ones; then the UFO comes in and
 * the player steers it until "Stones" is empty. The frame and physics updates act on flags that
 * the steps set, so a step that starts a phase raises its flag and the one that ends it must clear
 * it.
 */
#include "game/surface/construction.hpp"

#include "engine/audio/audio_source.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/render/animator.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/ui.hpp"
#include "engine/tween/tween_system.hpp"
#include "game/shell/button_switches.hpp"
#include "game/shell/follow/smooth_follow.hpp"
#include "game/shell/joystick_steering.hpp"
#include "game/shell/scene_index.hpp"
#include "game/shell/scene_lookup.hpp"
#include "game/shell/scene_routines.hpp"
#include "game/surface/rover_camera.hpp"
#include "game/surface/stons_coll.hpp"
#include "game/surface/ufo_crane.hpp"

#include <string>

namespace game {

namespace {
constexpr int kWheels = 3;
constexpr std::initializer_list<const char*> kDriveButtons{"RightBtn", "LeftBtn", "LaserBtn"};

void set_drive_buttons_usable(bool usable) {
    set_buttons_usable(kDriveButtons, usable);
}

void set_drive_buttons_shown(bool shown) {
    set_buttons_shown(kDriveButtons, shown);
}

// next_button_reveal undoes both settings at the end of the scene.
void lock_next_button() {
    eng::GameObject& next = named("NextBtn");
    next.require<eng::UiButton>().interactable = false;
    next.require<eng::Animator>().set_enabled(false);
}

eng::GameObject& wheel(int n) {
    return named("drill-tyre" + std::to_string(n));
}

// Each loop is three whole turns; the tweens have no end of their own and run until stop_wheels.
void spin_wheels() {
    for (int n = 1; n <= kWheels; ++n)
        engine().tweens.rotate(wheel(n), {.z = -1080, .speed = 150, .loop = eng::Loop::loop});
}

void stop_wheels() {
    for (int n = 1; n <= kWheels; ++n)
        engine().tweens.stop(wheel(n));
}

/// The rover drives by itself at 2 units a second to a place in its parent's space.
void drive_rover(eng::Vec2 to, eng::Message then) {
    engine().tweens.move(
        named("Machine"),
        {.x = to.x, .y = to.y, .speed = 2, .space = eng::Space::local, .on_complete = then});
}

// Takes 2 seconds whatever the distance, unlike the rover, whose time grows with its way.
void move_camera(eng::Vec2 to, eng::Message then) {
    engine().tweens.move(
        named("Main Camera"),
        {.x = to.x, .y = to.y, .time = 2, .space = eng::Space::local, .on_complete = then});
}

} // namespace

// Statics outlive the scene's objects, so start calls this to keep a second visit from inheriting
// the flags of the first.
void Construction::reset_statics() {
    RockCounter = 1;
    MyCamera = false;
    ButtonHandler = false;
    Cam = false;
}

// Registers the steps by name, among them MachineOutM, MachineFinalM and NextScene, which no other
// method here starts. The numbered series use the same constants as the loops below, so a changed
// count must still match the objects in the scene.
void Construction::describe(eng::TypeInfo<Construction>& t) {
    t.field("BorderObject", &Construction::BorderObject)
        .field("UFOBtnsShow", &Construction::UFOBtnsShow)
        .field("UfoBorders", &Construction::UfoBorders)
        .field("Fill", &Construction::Fill)
        .field("bar", &Construction::bar)
        .state("isOk", &Construction::isOk)
        .field("moveSpeed", &Construction::moveSpeed)
        .state("dirX", &Construction::dirX)
        .state("dirY", &Construction::dirY)
        .state("UFOMovement", &Construction::UFOMovement)
        .state("UFOBtnsStop", &Construction::UFOBtnsStop)
        .method<&Construction::TextBack>("TextBack")
        .method<&Construction::BtnsShow>("BtnsShow")
        .method<&Construction::MachineOutM>("MachineOutM")
        .method<&Construction::CameraM>("CameraM")
        .method<&Construction::MachineSet>("MachineSet")
        .method<&Construction::BorderSet>("BorderSet")
        .method<&Construction::MachineFinalM>("MachineFinalM")
        .method<&Construction::Camera2M>("Camera2M")
        .method<&Construction::UFOMove>("UFOMove")
        .method<&Construction::UfoBtnAL>("UfoBtnAL")
        .method<&Construction::MainLezer>("MainLezer")
        .method<&Construction::Text2Back>("Text2Back")
        .method<&Construction::UfosAL>("UfosAL")
        .method<&Construction::NextBtn>("NextBtn")
        .method<&Construction::NextScene>("NextScene")
        .static_field("RockCounter", &Construction::RockCounter)
        .static_field("MyCamera", &Construction::MyCamera)
        .static_field("ButtonHandler", &Construction::ButtonHandler)
        .static_field("Cam", &Construction::Cam)
        .reaches<eng::UiButton, eng::EventTrigger, eng::UiImage>("RightBtn")
        .reaches<eng::UiButton, eng::EventTrigger, eng::UiImage>("LeftBtn")
        .reaches<eng::UiButton, eng::EventTrigger, eng::UiImage>("LaserBtn")
        .reaches_series("drill-tyre#", 1, kWheels)
        .reaches("Machine")
        .reaches("Main Camera")
        .reaches<eng::Animator, eng::RigidBody>("UfoMachine")
        .reaches<eng::AudioSource>("UFOs")
        .reaches("Stones")
        .reaches<eng::Collider>("Ending")
        .reaches<eng::Collider>("SurfaceCol1")
        .reaches("CameraStop")
        .reaches("MachineStop")
        .reaches_series<eng::Collider>("Rock#", 1, kRocks)
        .reaches_series("Rock#Piece#", {{1, kRocks}, {1, kPiecesPerRock}})
        .reaches<eng::SpriteRenderer>("Text")
        .reaches(intro_caption_reaches())
        .reaches(next_button_reaches())
        .reaches(completion_cheer_reaches())
        .reaches(rover_camera_reaches())
        .reaches(crane_reaches())
        .adds<StonsCOll, UFOSmoothFollow2D>();
}

void Construction::start() {
    set_camera_aspect();
    (*Fill).set_active(true);
    // Opens the curtain phase: update advances the bar only while this is set.
    isOk = true;
    curtain_start(*bar);
    reset_statics();
    (*UFOBtnsShow).set_active(false);
    (*UfoBorders).set_active(false);
    eng::GameObject& ufo = named("UfoMachine");
    ufo.require<eng::Animator>().set_enabled(false);
    ufo.require<eng::RigidBody>();
    lock_next_button();
    set_drive_buttons_usable(false);
    set_drive_buttons_shown(false);
}

void Construction::update() {
    keep_landscape();
    // A full bar reports true on every call, so isOk is cleared at once to let the block run a
    // single time.
    if (isOk && curtain_frame(*bar)) {
        isOk = false;
        request_fullscreen_ad();
        intro_caption(1.5f, step<&Construction::TextBack>());
        (*Fill).set_active(false);
    }
    if (UFOMovement) read_steering(dirX, dirY);
    // The flag is tested first, so "Stones" is looked up only during the pick-up; pick_up_end
    // clears it and so runs once.
    if (UFOBtnsStop && named("Stones").child_count() == 0) pick_up_end();
}

// Uses the axes that update read last, so several physics steps within one frame share the same
// direction.
void Construction::fixed_update() {
    if (!UFOMovement) return;
    steer(named("UfoMachine").require<eng::RigidBody>(), dirX, dirY, moveSpeed);
}

void Construction::TextBack() {
    intro_caption_back(step<&Construction::BtnsShow>());
}

void Construction::BtnsShow() {
    set_drive_buttons_usable(true);
    set_drive_buttons_shown(true);
}

// Ends the first part: the player loses the buttons before the rover drives itself out, and the
// chain goes on through CameraM and MachineSet to BorderSet, which hands control back.
void Construction::MachineOutM() {
    (*BorderObject).set_active(false);
    set_drive_buttons_usable(false);
    lock_next_button();
    // A trigger does not block, so the rover can pass through "Ending" on its way out.
    named("Ending").require<eng::Collider>().is_trigger = true;
    spin_wheels();
    completion_cheer();
    drive_rover({22.49998f, -1.476287f}, step<&Construction::CameraM>());
}

void Construction::CameraM() {
    move_camera({1.114964f, 1.265329f}, step<&Construction::MachineSet>());
}

void Construction::MachineSet() {
    named("SurfaceCol1").set_local_position({6.91f, -1.61f, 0});
    named("CameraStop").set_local_position({-4.44f, -0.39f, 0});
    named("Machine").set_local_position({-8.84f, 0.08f, 0});
    drive_rover({-0.5f, 0.08f}, step<&Construction::BorderSet>());
}

// Starts the second part once the rover has arrived: wheels stop, the border returns and the
// player gets the buttons back.
void Construction::BorderSet() {
    MyCamera = false;
    (*BorderObject).set_active(true);
    ButtonHandler = false;
    stop_wheels();
    // Only the upper rocks, numbered from kLowerRocks + 1, get their colliders switched on here.
    for (int i = kLowerRocks + 1; i <= kRocks; ++i)
        numbered("Rock", i).require<eng::Collider>().set_enabled(true);
    set_drive_buttons_usable(true);
    set_rover_camera(true);
    (*BorderObject).set_local_position({-8.85f, 2.57f, 0});
}

// Ends the rover's part for good: the buttons go away, and the camera's follower and both stop
// objects are removed, so the rover's phase cannot be resumed after this step.
void Construction::MachineFinalM() {
    (*BorderObject).set_active(false);
    spin_wheels();
    completion_cheer();
    set_drive_buttons_shown(false);
    set_drive_buttons_usable(false);
    Cam = true;
    eng::GameObject& camera = named("Main Camera");
    // The follower sets the camera's position every frame and would fight the tween that Camera2M
    // starts.
    camera.remove(camera.require<SmoothFollow2D>());
    named("CameraStop").destroy();
    named("MachineStop").destroy();
    named("Ending").require<eng::Collider>().is_trigger = true;
    drive_rover({22.49998f, 0.08f}, step<&Construction::Camera2M>());
}

void Construction::Camera2M() {
    named("SurfaceCol1").require<eng::Collider>().set_enabled(false);
    move_camera({0, 0}, step<&Construction::UFOMove>());
}

// Brings the UFO to its parent's origin in 2 seconds; its animator, off since start, stays off
// until MainLezer.
void Construction::UFOMove() {
    engine().tweens.move(named("UfoMachine"), {.x = 0,
                                               .y = 0,
                                               .time = 2,
                                               .space = eng::Space::local,
                                               .on_complete = step<&Construction::UfoBtnAL>()});
}

void Construction::UfoBtnAL() {
    named("UFOs").require<eng::AudioSource>().play();
    crane_light_beams_on(step<&Construction::MainLezer>());
}

// Prepares the pieces for lifting and gives the camera to the UFO. A missing object ends the step,
// so every piece of every rock must still exist here, or the second caption never comes.
void Construction::MainLezer() {
    for (int i = 1; i <= kRocks; ++i)
        for (int j = 1; j <= kPiecesPerRock; ++j) {
            eng::GameObject& piece =
                named("Rock" + std::to_string(i) + "Piece" + std::to_string(j));
            piece.add<eng::Collider>().shape = eng::Collider::Shape::circle;
            // Kinematic bodies ignore gravity and forces, so the pieces stay where they lie until
            // something moves them.
            piece.add<eng::RigidBody>().type = eng::RigidBody::Type::kinematic;
            piece.add<StonsCOll>();
        }
    eng::GameObject& ufo = named("UfoMachine");
    ufo.require<eng::Animator>().set_enabled(true);
    (*UfoBorders).set_active(true);
    // The rover's follower was removed in MachineFinalM; with both on the camera, each would pull
    // it to its own target.
    named("Main Camera").add<UFOSmoothFollow2D>().target = &ufo;
    crane_main_beam_on();
    // The caption's sprite path as the assets spell it (frozen: docs/scene-files.md).
    named("Text").require<eng::SpriteRenderer>().image = "POPUPS/Pick up stones using UFO copy";
    // The first caption ended at scale 0, so the change of picture is not seen before "Text" grows
    // again.
    intro_caption(1.5f, step<&Construction::Text2Back>());
}

void Construction::Text2Back() {
    intro_caption_back(step<&Construction::UfosAL>());
}

void Construction::UfosAL() {
    (*UFOBtnsShow).set_active(true);
    // Steering and the check for an empty "Stones" begin together, only after the caption has
    // gone.
    UFOBtnsStop = true;
    UFOMovement = true;
}

// Runs from update in the frame that finds "Stones" empty.
void Construction::pick_up_end() {
    // Steering stops first, or fixed_update would keep setting a velocity against the tween that
    // flies the UFO away.
    UFOMovement = false;
    eng::GameObject& ufo = named("UfoMachine");
    end_crane_lift<UFOSmoothFollow2D>(ufo);
    (*UfoBorders).set_active(false);
    named("UFOs").require<eng::AudioSource>().stop();
    // The flight starts after 1.2 seconds and takes 1, so NextBtn follows 2.2 seconds after the
    // last stone is gone.
    engine().tweens.move(ufo, {.x = -1.74f,
                               .y = 7.31f,
                               .time = 1,
                               .delay = 1.2f,
                               .on_complete = step<&Construction::NextBtn>()});
    UFOBtnsStop = false;
}

void Construction::NextBtn() {
    completion_cheer();
    // The default style waits half a second, fades the image in and then unlocks the button that
    // start locked.
    start_routine(next_button_reveal());
    eng::log::info("NextBtn");
}

void Construction::NextScene() {
    engine().load_scene(scene::drilling);
}

} // namespace game
