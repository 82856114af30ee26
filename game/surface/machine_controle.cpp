/*
 * Keeps the rover's wheel motor in step with the pedals and runs its laser shots. The pedal
 * methods only store dir and ForBrack and switch the sound; fixed_update passes them with the
 * slope and the rover's place to rover::motor_step and writes the new speed to the wheel joint. A
 * shot is a chain of its own: LaserOn takes the camera follow and the pedals away, and LaserBack
 * returns them unless Construction's flags say that the rover drives by itself.
 */
#include "game/surface/machine_controle.hpp"

#include "engine/audio/audio_source.hpp"
#include "engine/core/clock.hpp"
#include "engine/core/game_object.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/physics/wheel_joint.hpp"
#include "engine/render/ui.hpp"
#include "engine/tween/tween_system.hpp"
#include "game/shell/button_switches.hpp"
#include "game/shell/scene_lookup.hpp"
#include "game/surface/construction.hpp"
#include "game/surface/rover_camera.hpp"

namespace game {
namespace {
/// "RightBtn" and then "LeftBtn"; "LaserBtn" is left as it is.
void set_drive_pedals(bool usable) {
    set_buttons_usable({"RightBtn", "LeftBtn"}, usable);
}

} // namespace

void MachineControle::describe(eng::TypeInfo<MachineControle>& t) {
    t.field("centerOfMass", &MachineControle::centerOfMass)
        .state("dir", &MachineControle::dir)
        .state("ForBrack", &MachineControle::ForBrack)
        .state("slope", &MachineControle::slope)
        .method<&MachineControle::GasBtn>("GasBtn")
        .method<&MachineControle::BreakBtn>("BreakBtn")
        .method<&MachineControle::RevBtn>("RevBtn")
        .method<&MachineControle::LaserOn>("LaserOn")
        .method<&MachineControle::EffectBallSet>("EffectBallSet")
        .method<&MachineControle::LaserBack>("LaserBack")
        .beside<eng::RigidBody, eng::WheelJoint>()
        .reaches<eng::AudioSource>("MachineSound")
        // The scene's name, spelt so on purpose (frozen: docs/scene-files.md).
        .reaches<eng::AudioSource>("LazerS")
        .reaches("FireEffect")
        .reaches("Laser")
        .reaches<eng::UiButton, eng::EventTrigger>("RightBtn")
        .reaches<eng::UiButton, eng::EventTrigger>("LeftBtn")
        .reaches("Machine")
        .reaches("StartBanner")
        .reaches("Ending")
        .reaches(rover_camera_reaches());
}

void MachineControle::start() {
    eng::Vec3 marker = (*centerOfMass).local_position();
    object().require<eng::RigidBody>().set_center_of_mass({marker.x, marker.y});
    // Starts from the joint's own motor, so writing it back later changes the speed and keeps its
    // other settings.
    motorBack = object().require<eng::WheelJoint>().motor();
}

void MachineControle::fixed_update() {
    // The angle is wrapped first because slope_of expects 0 to 360; a tilt of 350 then gives a
    // slope of -10.
    slope = rover::slope_of(eng::wrap_degrees(object().local_rotation().z));
    const eng::GameObject& machine = *machine_;
    // The start is compared in world coordinates but the end in local ones, so "Machine" and
    // "Ending" must share a parent frame for the second test to hold.
    const bool left_of_start = machine.position().x < start_banner_->position().x;
    const bool past_end = machine.local_position().x > ending_->local_position().x;
    rover::Place place{.left_of_start = left_of_start, .past_end = past_end};
    // The last result is the input of the next step, so the speed builds up or falls off over many
    // steps.
    motorBack.motor_speed = rover::motor_step(motorBack.motor_speed, {dir, ForBrack}, slope, place,
                                              engine().clock.fixed_delta);
    // motorBack is a copy: the joint takes the new speed only when it is set here.
    object().require<eng::WheelJoint>().set_motor(motorBack);
}

// The value stays after the call, so the rover keeps its forward order until another pedal method
// changes it.
void MachineControle::GasBtn() {
    named("MachineSound").require<eng::AudioSource>().play();
    ForBrack = 0;
    dir = -1;
}

// Leaves dir alone: a brake after forward gives the motor rule dir -1 together with ForBrack 1.
void MachineControle::BreakBtn() {
    named("MachineSound").require<eng::AudioSource>().stop();
    ForBrack = 1;
}

void MachineControle::RevBtn() {
    named("MachineSound").require<eng::AudioSource>().play();
    ForBrack = 0;
    dir = 1;
}

// The two tweens run side by side, but only the end of the laser's growth leads to LaserBack and
// so ends the shot.
void MachineControle::LaserOn() {
    set_rover_camera(false);
    set_drive_pedals(false);
    named("LazerS").require<eng::AudioSource>().play();
    engine().tweens.move(named("FireEffect"),
                         {.x = 1.08f,
                          .y = -0.27f,
                          .speed = 2,
                          .space = eng::Space::local,
                          .on_complete = step<&MachineControle::EffectBallSet>()});
    engine().tweens.scale(
        named("Laser"),
        {.x = 1, .y = 1, .speed = 40, .on_complete = step<&MachineControle::LaserBack>()});
}

// Puts the effect at a fixed place once its move is over, so the next shot moves it from there.
void MachineControle::EffectBallSet() {
    named("FireEffect").set_local_position({1.235f, -0.415f, 0});
}

void MachineControle::LaserBack() {
    // No completion is given: the camera and the pedals are decided at once, while the beam is
    // still shrinking.
    engine().tweens.scale(named("Laser"), {.x = 0, .y = 0, .speed = 40});
    // While the rover drives off by itself the camera stays where the scene puts it, as it
    // does for the camera-stop zone.
    if (!Construction::Cam && !Construction::MyCamera) set_rover_camera(true);
    // The counter alone is not enough, since it stays at 11 until rock 11 is hit; ButtonHandler
    // tells the automatic drive from the player's own driving. After rock 5 the counter is 6, so
    // the pedals come back.
    bool driving_off = (Construction::RockCounter == Construction::kLowerRocksDone ||
                        Construction::RockCounter == Construction::kRocksDone) &&
                       Construction::ButtonHandler;
    set_drive_pedals(!driving_off);
}

} // namespace game
