/*
 * Leads the boarding from the closed door to the lift-off as a chain of steps, each started by a
 * tap, a tween's end, an animation's end or a timer. The door opens, then each astronaut in turn
 * is dragged, walks, climbs and is seated; after the last one the door is shut and the launch
 * buttons are pressed in order. The static Counter is the shared state: it picks the astronaut,
 * its climb, its seat and its arrow, and Drag reads it too. It may only move on once the current
 * astronaut is seated.
 */
#include "game/launch/drive_to_moon.hpp"

#include "engine/audio/audio_source.hpp"
#include "engine/core/errors.hpp"
#include "engine/core/game_object.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/animator.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/particles.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/ui.hpp"
#include "engine/tween/tween_system.hpp"
#include "game/launch/drag.hpp"
#include "game/shell/hint_arrow.hpp"
#include "game/shell/scene_index.hpp"
#include "game/shell/scene_lookup.hpp"
#include "game/shell/scene_routines.hpp"

#include <array>

namespace game {

namespace {
constexpr int kAstronauts = 4;
/// The control room's lamps "P1" to "P3", lit by the launch button.
constexpr int kPanelLamps = 3;

// The door: where the arrow shows it closed and open, and how far it swings (its scale).
constexpr eng::Vec2 kDoorShut{-0.49f, 0.95f};
constexpr eng::Vec2 kDoorOpen{-2.22f, 1.18f};

// The seat of each astronaut in the rocket: its final scale and local place.
struct Seat {
    float scale;
    eng::Vec2 place;
};
// Indexed by Counter, like AstroAnimations and the arrow points, so the order of the rows is the
// order of boarding.
constexpr std::array<Seat, kAstronauts> kSeats{{{0.6261052f, {-0.001f, 0.412f}},
                                                {0.8261052f, {-0.004f, 0.475f}},
                                                {0.9f, {0.001f, 0.509f}},
                                                {1.0f, {-0.001f, 0.716f}}}};

// The launch buttons in turn, with the lamp each lights and the arrow's next point.
struct Switch {
    const char* button;
    const char* lamp;
    eng::Vec2 next_arrow;
    const char* next_button;
};

// Turns the pressed button off before enabling the next, so the buttons work once each and only in
// sequence.
void throw_switch(const Switch& s) {
    eng::GameObject& pressed = named(s.button);
    pressed.require<eng::UiButton>().set_enabled(false);
    named(s.lamp).require<eng::SpriteRenderer>().image = "RocketControl/green";
    pressed.require<eng::UiImage>().sprite = "RocketControl/on";
    point_hint_arrow(s.next_arrow.x, s.next_arrow.y);
    named(s.next_button).require<eng::UiButton>().set_enabled(true);
}

} // namespace

void DriveToMoon::describe(eng::TypeInfo<DriveToMoon>& t) {
    // One climb for each seat and each arrow point of the tables above.
    t.field("AstroAnimations", &DriveToMoon::AstroAnimations,
            eng::count_in(kAstronauts, kAstronauts))
        .state("DoorOpen", &DriveToMoon::DoorOpen)
        .state("DoorClose", &DriveToMoon::DoorClose)
        .field("ControlBtns", &DriveToMoon::ControlBtns)
        .method<&DriveToMoon::AstoScle>("AstoScle")
        .method<&DriveToMoon::AustroAnimStop>("AustroAnimStop")
        .method<&DriveToMoon::AustrosD>("AustrosD")
        .method<&DriveToMoon::AustroAnimShow>("AustroAnimShow")
        .method<&DriveToMoon::AgainAustronutsD>("AgainAustronutsD")
        .method<&DriveToMoon::ControlRoomAl>("ControlRoomAl")
        .method<&DriveToMoon::OnBtn1>("OnBtn1")
        .method<&DriveToMoon::OnBtn2>("OnBtn2")
        .method<&DriveToMoon::Push>("Push")
        .method<&DriveToMoon::NextScene>("NextScene")
        .static_field("Counter", &DriveToMoon::Counter)
        // "Astronuts-" and "glowing-lyer" are the scene's names, spelt so on purpose (frozen:
        // docs/scene-files.md).
        .reaches_series<eng::SpriteRenderer, eng::Collider>("Astronuts-#", 0, kAstronauts - 1)
        .reaches_series<eng::SpriteRenderer>("Astro#", 0, kAstronauts - 1)
        .reaches<eng::SpriteRenderer>("RocketDoor")
        .reaches<eng::AudioSource>("DoorS")
        .reaches<eng::AudioSource>("StairsS")
        .reaches<eng::UiButton, eng::UiImage>("Btn1")
        .reaches<eng::UiButton, eng::UiImage>("Btn2")
        .reaches<eng::UiButton>("PushBtn")
        .reaches<eng::SpriteRenderer>("Light1")
        .reaches<eng::SpriteRenderer>("Light2")
        .reaches<eng::Animator>("glowing-lyer")
        .reaches_series<eng::Animator>("P#", 1, kPanelLamps)
        .reaches<eng::Animator>("Rocket")
        .reaches<eng::ParticleSystem>("DustStorm")
        .reaches<eng::ParticleSystem>("RocketFire")
        .reaches<eng::ParticleSystem>("RocketSmoke")
        .reaches<eng::AudioSource>("Space Rocket")
        .reaches(hint_arrow_reaches())
        .reaches(next_button_reaches())
        .reaches(completion_cheer_reaches())
        .adds<Drag>();
}

// Gives no point for a counter outside the table, which happens once Counter has reached 4 and
// nobody is left to board.
std::optional<eng::Vec2> DriveToMoon::astronaut_arrow(int counter) {
    static constexpr std::array<eng::Vec2, kAstronauts> points{
        {{3.61f, 0.05f}, {1.65f, -0.2f}, {-3.5f, -0.37f}, {-5.29f, -0.25f}}};
    if (counter < 0 || counter >= static_cast<int>(points.size())) return std::nullopt;
    return points[static_cast<std::size_t>(counter)];
}

void DriveToMoon::start() {
    set_camera_aspect();
    eng::GameObject& next = named("NextBtn");
    next.require<eng::UiButton>().set_enabled(false);
    next.require<eng::Animator>().set_enabled(false);
    // All three wait for their turn: ControlRoomAl enables the first, and each press enables the
    // one after it.
    for (const char* name : {"Btn1", "Btn2", "PushBtn"})
        named(name).require<eng::UiButton>().set_enabled(false);
    named("glowing-lyer").require<eng::Animator>().set_enabled(false);
    for (int n = 1; n <= kPanelLamps; ++n)
        numbered("P", n).require<eng::Animator>().set_enabled(false);
    (*ControlBtns).set_active(false);
    // The static keeps its value when the scene is left, so a second visit would otherwise begin
    // after the last astronaut.
    Counter = 0;
    named("Rocket").require<eng::Animator>().set_enabled(false);
    // The climbs are both hidden and halted, and AustroAnimShow undoes both for one astronaut at a
    // time.
    for (const eng::ObjectRef& climb : AstroAnimations) {
        (*climb).require<eng::Animator>().set_enabled(false);
        (*climb).set_active(false);
    }
    start_routine(DoorAl());
}

void DriveToMoon::update() {
    keep_landscape();
    if (engine().input.pointer_went_down()) door_tap();
}

// Compares the tap with the door's bounds in world space, edges included. The two flags say which
// tap is awaited, and a tap while neither is set does nothing to the door.
void DriveToMoon::door_tap() {
    eng::Camera* camera = eng::Camera::main();
    if (!camera) eng::abort_step("there is no main camera");
    const eng::Vec2 screen = engine().input.pointer();
    // The pointer is in screen units and the door's bounds are in world units, so the point is
    // converted before the two are compared.
    const eng::Vec2 p = camera->screen_to_world({screen.x, screen.y, 0}).xy();
    eng::GameObject& door = named("RocketDoor");
    auto on_door = [&] {
        const eng::Rect b = door.require<eng::SpriteRenderer>().world_bounds();
        return p.x >= b.x && p.x <= b.x + b.w && p.y >= b.y && p.y <= b.y + b.h;
    };
    if (DoorOpen && on_door()) {
        hide_hint_arrow();
        // The negative x scale mirrors the door, so it narrows to nothing and widens again on the
        // other side like a swinging leaf. The astronauts are offered only when the swing is over.
        engine().tweens.scale(
            door,
            {.x = -0.74f, .y = 1, .time = 0.5f, .on_complete = step<&DriveToMoon::AustrosD>()});
        named("DoorS").require<eng::AudioSource>().play();
        // Cleared at once rather than at the tween's end, so that a second tap during the half
        // second of swinging cannot start the step again.
        DoorOpen = false;
    }
    // Closing is armed only once every astronaut is in, long after the door has opened.
    if (DoorClose && on_door()) {
        named("DoorS").require<eng::AudioSource>().play();
        hide_hint_arrow();
        engine().tweens.scale(
            door,
            {.x = 1, .y = 1, .time = 0.5f, .on_complete = step<&DriveToMoon::ControlRoomAl>()});
        DoorClose = false;
    }
}

void DriveToMoon::downArrow(float pX, float pY) {
    point_hint_arrow(pX, pY);
}

// Leaves the arrow as it is when Counter has no point. Drag also calls this on release, to bring
// the arrow back from the stairs to the astronaut.
void DriveToMoon::point_at_astronaut() {
    if (auto p = astronaut_arrow(Counter)) downArrow(p->x, p->y);
}

eng::GameObject& DriveToMoon::astronaut() {
    return numbered("Astronuts-", Counter);
}

// Stops the step with a message when Counter has no climb, instead of reading past the end of the
// list.
eng::GameObject& DriveToMoon::climbing_animation() const {
    if (Counter < 0 || Counter >= static_cast<int>(AstroAnimations.size()))
        eng::abort_step("there is no climbing animation for astronaut " + std::to_string(Counter));
    return *AstroAnimations[static_cast<std::size_t>(Counter)];
}

// Only the astronaut whose turn it is gets a Drag, and it loses it again on landing, so there is
// one to carry at a time.
void DriveToMoon::offer_astronaut() {
    point_at_astronaut();
    astronaut().add<Drag>();
}

// Arms the door only when the arrow is there to point at it; taps in the first half second are
// ignored.
eng::Routine DriveToMoon::DoorAl() {
    co_await eng::wait_seconds(0.5f);
    downArrow(kDoorShut.x, kDoorShut.y);
    DoorOpen = true;
}

void DriveToMoon::AustrosD() {
    offer_astronaut();
}

// Walks the astronaut to the stairs while shrinking it. Both tweens last one second and only the
// scaling names the next step, so the climb starts once; change one duration and the other has to
// follow.
void DriveToMoon::AstoScle() {
    eng::GameObject& walker = astronaut();
    engine().tweens.move(walker, {.x = -0.52f, .y = -2.88f, .time = 1});
    engine().tweens.scale(walker, {.x = 0.6261052f,
                                   .y = 0.6261052f,
                                   .time = 1,
                                   .on_complete = step<&DriveToMoon::AustroAnimShow>()});
}

void DriveToMoon::AustroAnimShow() {
    // Made transparent, not deactivated: the climbing animation takes its place on screen from
    // here.
    astronaut().require<eng::SpriteRenderer>().color = {1, 1, 1, 0};
    eng::GameObject& climb = climbing_animation();
    // Undoes what start did to this climb: the object is shown first, then its animator is set
    // going.
    climb.set_active(true);
    named("StairsS").require<eng::AudioSource>().play();
    climb.require<eng::Animator>().set_enabled(true);
}

void DriveToMoon::AustroAnimStop() {
    start_routine(AustronutsEnter());
}

// Swaps the climbing figure for the seated one and settles that into its place. Counter must still
// name the same astronaut after the wait, which holds because it advances only in
// AgainAustronutsD, at the end of the tween below.
eng::Routine DriveToMoon::AustronutsEnter() {
    co_await eng::wait_seconds(0.5f);
    climbing_animation().set_active(false);
    eng::GameObject& seated = numbered("Astro", Counter);
    seated.require<eng::SpriteRenderer>().color = {1, 1, 1, 1};
    named("StairsS").require<eng::AudioSource>().stop();
    if (Counter < 0 || Counter >= static_cast<int>(kSeats.size())) co_return;
    // For Counter 1 this is the second row: "Astro1" goes to scale 0.8261052 at (-0.004, 0.475).
    const Seat& seat = kSeats[static_cast<std::size_t>(Counter)];
    engine().tweens.scale(seated, {.x = seat.scale, .y = seat.scale, .time = 1});
    // The seat is given in local space, relative to the figure's parent, unlike the walk to the
    // stairs, which names no space.
    engine().tweens.move(seated, {.x = seat.place.x,
                                  .y = seat.place.y,
                                  .time = 1,
                                  .space = eng::Space::local,
                                  .on_complete = step<&DriveToMoon::AgainAustronutsD>()});
}

void DriveToMoon::AgainAustronutsD() {
    completion_cheer();
    ++Counter;
    // With the four climbs that describe asks for, Counter values 1 to 3 offer the next astronaut
    // and 4 arms the closing of the door. Counter then stays at 4, so no astronaut is current any
    // more.
    if (Counter >= static_cast<int>(AstroAnimations.size())) {
        downArrow(kDoorOpen.x, kDoorOpen.y);
        DoorClose = true;
    } else {
        offer_astronaut();
    }
}

void DriveToMoon::ControlRoomAl() {
    (*ControlBtns).set_active(true);
    // The arrow and the first button go together; the other two buttons are still off and are
    // reached only through the presses before them.
    downArrow(-5.9f, 0.27f);
    named("Btn1").require<eng::UiButton>().set_enabled(true);
}

void DriveToMoon::OnBtn1() {
    throw_switch({"Btn1", "Light1", {5.98f, 0.27f}, "Btn2"});
}

void DriveToMoon::OnBtn2() {
    throw_switch({"Btn2", "Light2", {4.92f, -2.09f}, "PushBtn"});
}

// Disabled straight away, so that a second press cannot start another launch while the panel is
// still showing.
void DriveToMoon::Push() {
    hide_hint_arrow();
    named("PushBtn").require<eng::UiButton>().set_enabled(false);
    named("glowing-lyer").require<eng::Animator>().set_enabled(true);
    for (int n = 1; n <= kPanelLamps; ++n)
        numbered("P", n).require<eng::Animator>().set_enabled(true);
    start_routine(controlOff());
}

// Leaves the glowing panel visible for half a second, then gives the scene another half second
// without it before the engines start.
eng::Routine DriveToMoon::controlOff() {
    co_await eng::wait_seconds(0.5f);
    (*ControlBtns).set_active(false);
    co_await eng::wait_seconds(0.5f);
    RocketP();
}

void DriveToMoon::RocketP() {
    for (const char* name : {"DustStorm", "RocketFire", "RocketSmoke"})
        named(name).require<eng::ParticleSystem>().play();
    // The fire, smoke and dust run ahead of the rocket, which RocketM holds back for two seconds
    // more.
    start_routine(RocketM());
}

// Counted from the push, the particles start at about 1 second, the sound and the rocket's
// animation at 3, and the next button appears from 7.
eng::Routine DriveToMoon::RocketM() {
    co_await eng::wait_seconds(2);
    named("Space Rocket").require<eng::AudioSource>().play();
    named("Rocket").require<eng::Animator>().set_enabled(true);
    co_await eng::wait_seconds(4);
    // The wait has already been made here, so the reveal is told to skip its own. It also has to
    // enable the button, because start switched the whole component off.
    start_routine(next_button_reveal({.wait_first = false, .enable_button = true}));
}

void DriveToMoon::NextScene() {
    engine().load_scene(scene::flight);
}

} // namespace game
