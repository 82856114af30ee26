/*
 * Runs the drilling of seven holes as a chain of steps, where the end of a caption, drive or
 * needle move calls the next step. At a hole the needle goes down and the drill button becomes
 * usable; DrillAnim then sets DrillStp, and update grows the hole frame by frame until it is full
 * or DrillerStop interrupts. A full hole raises the needle, after which NextHole advances
 * HoleCounter and picks the next drive. HoleCounter selects the numbered objects in all these
 * steps, so it must not change before the needle is up.
 */
#include "game/surface/drilling.hpp"

#include "engine/audio/audio_source.hpp"
#include "engine/core/clock.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/render/animator.hpp"
#include "engine/render/particles.hpp"
#include "engine/render/ui.hpp"
#include "engine/tween/tween_system.hpp"
#include "game/shell/button_switches.hpp"
#include "game/shell/scene_index.hpp"
#include "game/shell/scene_lookup.hpp"
#include "game/shell/scene_routines.hpp"

namespace game {
namespace {
constexpr int kHoles = 7;
// Added to the hole's scale per second of drilling: a hole that starts at 0 with a full scale of
// 0.5 needs about 2.5 s.
constexpr float kGrowthPerSecond = 0.2f;
// Seconds for a drive whatever its length, so the vehicle moves faster over longer ways.
constexpr float kDriveTime = 2;
constexpr float kNeedleTime = 0.5f;
constexpr float kNeedleX = 1.42f;
constexpr float kNeedleDownY = -0.597f;
constexpr float kNeedleUpY = -0.16f;
// Before hole 4 the vehicle leaves to the right and comes back mirrored from here.
constexpr eng::Vec2 kDetour{11.26f, -2.45f};
constexpr eng::Vec3 kReturnStart{8.24f, -1.53f, 0};
// The negative x flips the vehicle left to right, while both axes keep the same size of 0.8.
constexpr eng::Vec3 kMirrored{-0.8f, 0.8f, 0};
constexpr eng::Vec2 kExit{-10.8f, -1.22f};

} // namespace

void Drilling::describe(eng::TypeInfo<Drilling>& t) {
    t.state("HoleCounter", &Drilling::HoleCounter)
        .state("DrillStp", &Drilling::DrillStp)
        .method<&Drilling::TextBack>("TextBack")
        .method<&Drilling::BtnsShow>("BtnsShow")
        .method<&Drilling::Driller1W>("Driller1W")
        .method<&Drilling::DrillBtnAL>("DrillBtnAL")
        .method<&Drilling::DrillAnim>("DrillAnim")
        .method<&Drilling::DrillerStop>("DrillerStop")
        .method<&Drilling::DrillerNextBM>("DrillerNextBM")
        .method<&Drilling::NextHole>("NextHole")
        .method<&Drilling::AgainDrillSet>("AgainDrillSet")
        .method<&Drilling::NextBtn>("NextBtn")
        .method<&Drilling::NextScene>("NextScene")
        .reaches<eng::UiButton, eng::EventTrigger, eng::UiImage>("DrillBtn")
        .reaches<eng::Animator>("DrillMachine")
        .reaches<eng::Animator>("Belt")
        .reaches<eng::ParticleSystem>("MudP")
        .reaches<eng::AudioSource>("DrillMachineS")
        .reaches("D")
        // The scene's name, spelt so on purpose (frozen: docs/scene-files.md).
        .reaches("dril-nedle")
        .reaches_series("Hole#", 1, kHoles)
        .reaches_series("HoleSet#", 1, kHoles)
        .reaches_series<eng::ParticleSystem>("Steam#", 1, kHoles)
        .reaches(intro_caption_reaches())
        .reaches(next_button_reaches())
        .reaches(completion_cheer_reaches());
}

void Drilling::start() {
    set_camera_aspect();
    // The drill button stays unusable and hidden until DrillBtnAL, when the needle is down at the
    // first hole.
    eng::GameObject& drill_button = named("DrillBtn");
    drill_button.require<eng::UiButton>().interactable = false;
    eng::GameObject& next = named("NextBtn");
    next.require<eng::UiButton>().interactable = false;
    next.require<eng::Animator>().set_enabled(false);
    drill_button.require<eng::EventTrigger>().set_enabled(false);
    named("DrillMachine").require<eng::Animator>().set_enabled(false);
    set_drill_button_shown(false);
    // The belt runs through the caption and the first drive; Driller1W stops it on arrival.
    named("Belt").require<eng::Animator>().set_enabled(true);
    named("MudP").require<eng::ParticleSystem>().stop();
    for (int n = 1; n <= kHoles; ++n) {
        eng::GameObject& steam = numbered("Steam", n);
        steam.require<eng::ParticleSystem>().stop();
        steam.set_local_scale({0, 0, 0});
    }
    intro_caption(1.5f, step<&Drilling::TextBack>());
}

void Drilling::update() {
    keep_landscape();
    if (DrillStp) grow_hole();
}

// Compares the growing "HoleSet#" with its marker "Hole#", whose x scale is the full size. A hole
// exactly at full size still grows once more, and the frame after that finishes it.
void Drilling::grow_hole() {
    eng::GameObject& hole = numbered("HoleSet", HoleCounter);
    const float full = numbered("Hole", HoleCounter).local_scale().x;
    eng::Vec3 s = hole.local_scale();
    // Only the x scales decide; the hole ends up at most one frame's growth past its size.
    if (s.x <= full) {
        eng::log::info("ok");
        // Scaled by the frame time, so the frame rate does not change how long a hole takes: a
        // frame of 0.02 s adds 0.004.
        const float grow = kGrowthPerSecond * engine().clock.delta;
        hole.set_local_scale({s.x + grow, s.y + grow, 1});
    } else {
        eng::log::info("No");
        DrillerNextBM();
        // Without this the next update would find the hole full again and finish it a second time.
        DrillStp = false;
    }
}

void Drilling::TextBack() {
    intro_caption_back(step<&Drilling::BtnsShow>());
}

// The first drive waits half a second; the drives to later holes start at once.
void Drilling::BtnsShow() {
    drive_to_hole(0.5f);
}

// Called when the vehicle has arrived. The button comes only with the end of the needle's move, so
// the player gets it once the needle is down.
void Drilling::Driller1W() {
    named("Belt").require<eng::Animator>().set_enabled(false);
    move_needle(kNeedleDownY, step<&Drilling::DrillBtnAL>());
}

void Drilling::DrillBtnAL() {
    set_drill_button_usable(true);
    set_drill_button_shown(true);
}

// Starts the drilling or takes it up again. The hole's scale is not reset, so growth goes on from
// the size reached before.
void Drilling::DrillAnim() {
    DrillStp = true;
    named("DrillMachineS").require<eng::AudioSource>().play();
    named("MudP").require<eng::ParticleSystem>().play();
    named("Belt").require<eng::Animator>().set_enabled(false);
    named("DrillMachine").require<eng::Animator>().set_enabled(true);
    engine().tweens.resume(numbered("HoleSet", HoleCounter));
}

// Interrupts the drilling without finishing the hole: the counter, the button and the hole's size
// stay as they are, ready for another DrillAnim.
void Drilling::DrillerStop() {
    DrillStp = false;
    named("DrillMachineS").require<eng::AudioSource>().stop();
    // A button let go after the last hole finds the counter past it: no hole to hold still.
    if (HoleCounter <= kHoles) engine().tweens.pause(numbered("HoleSet", HoleCounter));
    named("MudP").require<eng::ParticleSystem>().stop();
    eng::Animator& drill = named("DrillMachine").require<eng::Animator>();
    drill.set_enabled(false);
    drill.rebind();
}

// Finishes the current hole. HoleCounter still holds its number here, so the steam comes from the
// hole just drilled; the count goes up in NextHole, once the needle has risen.
void Drilling::DrillerNextBM() {
    eng::log::info("op");
    completion_cheer();
    named("DrillMachineS").require<eng::AudioSource>().stop();
    named("MudP").require<eng::ParticleSystem>().stop();
    // Taken away before the needle rises, since a press now would set DrillStp again for the
    // finished hole.
    set_drill_button_usable(false);
    eng::Animator& drill = named("DrillMachine").require<eng::Animator>();
    drill.set_enabled(false);
    set_drill_button_shown(false);
    drill.rebind();
    numbered("Steam", HoleCounter).require<eng::ParticleSystem>().play();
    move_needle(kNeedleUpY, step<&Drilling::NextHole>());
}

// Counts up first, so each case is the hole to drive to next: after hole 3 the counter is 4 and
// takes the detour, and after hole 7 it is 8 and takes the exit.
void Drilling::NextHole() {
    ++HoleCounter;
    switch (HoleCounter) {
    case 2:
    case 3:
    case 5:
    case 6:
    case 7:
        named("Belt").require<eng::Animator>().set_enabled(true);
        drive_to_hole(0);
        break;
    case 4:
        named("Belt").require<eng::Animator>().set_enabled(true);
        drive_to(kDetour.x, kDetour.y, step<&Drilling::AgainDrillSet>());
        break;
    // One past kHoles: no hole has this number, so the vehicle drives to a fixed place instead of
    // a marker.
    case 8:
        completion_cheer();
        set_drill_button_shown(false);
        set_drill_button_usable(false);
        named("DrillMachineS").require<eng::AudioSource>().stop();
        drive_to(kExit.x, kExit.y, step<&Drilling::NextBtn>());
        break;
    default:
        break;
    }
}

// Called at the end of the detour, with HoleCounter already at 4. The vehicle is moved and
// mirrored before the drive is started, so it comes in from kReturnStart. The mirroring is not
// undone, so it lasts through hole 7.
void Drilling::AgainDrillSet() {
    named("Belt").require<eng::Animator>().set_enabled(true);
    eng::GameObject& vehicle = named("D");
    vehicle.set_local_position(kReturnStart);
    vehicle.set_local_scale(kMirrored);
    drive_to_hole(0);
}

// Called when the exit drive ends, so the next button's reveal starts only after the vehicle has
// left.
void Drilling::NextBtn() {
    completion_cheer();
    start_routine(next_button_reveal());
    eng::log::info("NextBtn");
}

void Drilling::NextScene() {
    engine().load_scene(scene::towers);
}

// Reads HoleCounter at the moment of the call, so a caller that wants the next hole must advance
// it first.
void Drilling::drive_to_hole(float delay) {
    // The markers' local coordinates are the vehicle's world targets.
    eng::Vec3 stop = numbered("Hole", HoleCounter).local_position();
    drive_to(stop.x, stop.y, step<&Drilling::Driller1W>(), delay);
}

// `then` is called once the drive is over, kDriveTime after the delay: 2.5 s after the call for
// the first hole, 2 s for the others.
void Drilling::drive_to(float x, float y, eng::Message then, float delay) {
    engine().tweens.move(named("D"),
                         {.x = x, .y = y, .time = kDriveTime, .delay = delay, .on_complete = then});
}

// Local coordinates let the same two heights serve wherever the needle's parent stands. The x is
// the same in both directions, so the needle only goes up and down between them.
void Drilling::move_needle(float y, eng::Message then) {
    engine().tweens.move(named("dril-nedle"), {.x = kNeedleX,
                                               .y = y,
                                               .time = kNeedleTime,
                                               .space = eng::Space::local,
                                               .on_complete = then});
}

void Drilling::set_drill_button_usable(bool usable) {
    set_buttons_usable({"DrillBtn"}, usable);
}

void Drilling::set_drill_button_shown(bool shown) {
    set_buttons_shown({"DrillBtn"}, shown);
}

} // namespace game
