/*
 * Plays the ending as a chain of steps, most of them started by the tween before them. Each UFO
 * goes through fly_in, UfoAL, the player's steering, TowerSet and NextUFoMove, which starts the
 * next flight or, after the last UFO, PipesM. Each pipe then goes through PipesM, PipesD and a
 * drag that ends in NextPipe. Between UfoAL and TowerSet two flags let update read the input and
 * test the placement, and let fixed_update move the body.
 */
#include "game/building/final.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/render/animator.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/ui.hpp"
#include "engine/tween/tween_system.hpp"
#include "game/building/drag_final.hpp"
#include "game/building/steering_buttons.hpp"
#include "game/shell/effects/motion_effects.hpp"
#include "game/shell/hint_arrow.hpp"
#include "game/shell/joystick_steering.hpp"
#include "game/shell/scene_index.hpp"
#include "game/shell/scene_lookup.hpp"
#include "game/shell/scene_routines.hpp"

#include <string>

namespace game {
namespace {
/// How see-through the carried object is while it is steered, by UFO.
float carried_alpha(int ufo) {
    if (ufo == 1) return 0.6f;
    if (ufo == 3) return 0.3f;
    return 0.4f;
}

} // namespace

void Final::describe(eng::TypeInfo<Final>& t) {
    t.state("dirX", &Final::dirX)
        .state("dirY", &Final::dirY)
        .field("moveSpeed", &Final::moveSpeed)
        .state("UFOMovement", &Final::UFOMovement)
        .state("ObjectSet", &Final::ObjectSet)
        .state("UFOCounter", &Final::UFOCounter)
        .field("UfoStop", &Final::UfoStop)
        .state("isOk", &Final::isOk)
        .field("Fill", &Final::Fill)
        .field("bar", &Final::bar)
        .method<&Final::UfoAL>("UfoAL")
        .method<&Final::TowerSet>("TowerSet")
        .method<&Final::NextUFoMove>("NextUFoMove")
        .method<&Final::PipesD>("PipesD")
        .method<&Final::NextPipe>("NextPipe")
        .method<&Final::Home>("Home")
        .method<&Final::Replay>("Replay")
        .method<&Final::Rate>("Rate")
        .static_field("PipeCount", &Final::PipeCount)
        .reaches<eng::Animator>("BtnsFinal")
        .reaches_series<eng::RigidBody>("MainUFO#", 1, kUfos)
        .reaches_series<eng::SpriteRenderer>("Object#", 1, kUfos)
        .reaches_series<eng::SpriteRenderer>("ObjectSet#", 1, kUfos)
        .reaches_series<eng::SpriteRenderer, eng::Collider>("PipeSet#", 1, kPipes)
        .reaches_series<eng::SpriteRenderer>("Pipe#", 1, kPipes)
        .reaches(steering_buttons_reaches())
        .reaches(hint_arrow_reaches())
        .reaches(completion_cheer_reaches())
        .adds<DragFinal, ButtonEffect>();
}

void Final::start() {
    set_camera_aspect();
    (*Fill).set_active(true);
    // Keeps update running the curtain until curtain_frame reports that it is finished.
    isOk = true;
    curtain_start(*bar);
    // A static outlives the scene: after a full run it stands at 3, so a replay has to set it back
    // before any pipe is looked up.
    PipeCount = 1;
    (*UfoStop).set_active(false);
    // The animator stays off until NextPipe has counted past the last pipe.
    named("BtnsFinal").require<eng::Animator>().set_enabled(false);
    named("PlaceBtn").require<eng::UiButton>().interactable = false;
    set_steering_buttons(false);
    start_routine(UfoM());
}

void Final::update() {
    keep_landscape();
    if (isOk && curtain_frame(*bar)) {
        // Cleared in the frame the curtain ends, so the ad is requested once per start.
        isOk = false;
        request_fullscreen_ad();
        (*Fill).set_active(false);
    }
    // The axes are read once a frame and kept in dirX and dirY, because fixed_update applies them
    // at its own rate.
    if (UFOMovement) read_steering(dirX, dirY);
    if (ObjectSet) placement_test();
}

void Final::fixed_update() {
    // rb is null until the first UfoAL, and between turns it still points to the previous UFO, so
    // UFOMovement has to be tested as well.
    if (UFOMovement && rb) steer(*rb, dirX, dirY, moveSpeed);
}

eng::Routine Final::UfoM() {
    // Adds to the tween's own delay of 0.5: the first UFO sets off about one second after start
    // and arrives two seconds later. Later UFOs get the tween's delay alone.
    co_await eng::wait_seconds(0.5f);
    eng::log::info(std::to_string(UFOCounter));
    fly_in();
}

void Final::fly_in() {
    engine().tweens.move(
        numbered("MainUFO", UFOCounter),
        {.x = 0, .y = 1.25f, .time = 2, .delay = 0.5f, .on_complete = step<&Final::UfoAL>()});
}

// Runs once the UFO has arrived. Activating UfoStop is what SteeredUfo takes as its signal to pick
// the UFO inside the play area, so this must not happen while the UFO is still on its way in.
void Final::UfoAL() {
    (*UfoStop).set_active(true);
    rb = &numbered("MainUFO", UFOCounter).require<eng::RigidBody>();
    numbered("Object", UFOCounter).require<eng::SpriteRenderer>().color = {
        1, 1, 1, carried_alpha(UFOCounter)};
    set_steering_buttons(true);
    UFOMovement = true;
    ObjectSet = true;
}

void Final::placement_test() {
    const eng::GameObject& carried = numbered("Object", UFOCounter);
    const eng::GameObject& place = numbered("ObjectSet", UFOCounter);
    // The member hides the free function of the same name, hence the qualifier. The arrow wants to
    // know whether the object is away, so the result is negated.
    outline_arrow_.frame(!game::placement_test(carried, place), place);
}

void Final::TowerSet() {
    // Steering ends before the UFO is sent off, so steer no longer drives the body that the tween
    // moves. With UfoStop inactive, SteeredUfo releases the cargo, which therefore stays behind.
    UFOMovement = false;
    (*UfoStop).set_active(false);
    set_steering_buttons(false);
    completion_cheer();
    ObjectSet = false;
    set_place_button(false);
    // ObjectSet is already false here; otherwise the next update would run the placement test and
    // could bring the arrow back.
    outline_arrow_.hide();
    numbered("Object", UFOCounter).require<eng::SpriteRenderer>().color = {1, 1, 1, 1};
    numbered("ObjectSet", UFOCounter).require<eng::SpriteRenderer>().color = {1, 1, 1, 0};
    engine().tweens.move(
        numbered("MainUFO", UFOCounter),
        {.x = -0.19f, .y = 12.96f, .time = 2, .on_complete = step<&Final::NextUFoMove>()});
}

// The counter goes 1, 2, 3 for the flights; at 4 the pipes begin. It then stays at 4, which names
// no UFO, so the two steering flags must remain off.
void Final::NextUFoMove() {
    ++UFOCounter;
    if (UFOCounter <= kUfos) {
        fly_in();
        return;
    }
    set_steering_buttons(false);
    set_place_button(false);
    PipesM();
}

void Final::PipesM() {
    engine().tweens.move(numbered("PipeSet", PipeCount), {.x = -5.19f,
                                                          .y = 0.31f,
                                                          .time = 1,
                                                          .delay = 0.5f,
                                                          .ease = eng::Ease::out_elastic,
                                                          .on_complete = step<&Final::PipesD>()});
}

void Final::PipesD() {
    eng::GameObject& pipe = numbered("PipeSet", PipeCount);
    pipe.add<ButtonEffect>();
    // Added only after the pipe has arrived, because DragFinal::start remembers where the pipe
    // stands and a missed drop returns it there.
    pipe.add<DragFinal>();
    // Nothing for a child to guess: the arrow shows the pipe, its outline where it goes.
    numbered("Pipe", PipeCount).require<eng::SpriteRenderer>().color = {1, 1, 1, kFaintOutline};
    point_hint_arrow_over(pipe);
}

// Called by DragFinal on a hit. The count goes from 1 to 2 and brings in the second pipe; at 3 the
// ending buttons' animator starts.
void Final::NextPipe() {
    ++PipeCount;
    if (PipeCount <= kPipes) {
        PipesM();
        return;
    }
    completion_cheer();
    named("BtnsFinal").require<eng::Animator>().set_enabled(true);
}

void Final::Home() {
    engine().load_scene(scene::menu);
}

void Final::Replay() {
    engine().load_scene(scene::news);
}

// The star's own behaviour (RateButton) opens the rating prompt; this handler stays empty.
void Final::Rate() {}

} // namespace game
