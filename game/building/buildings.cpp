/*
 * Runs the tower part of the scene as a chain of steps: each tween or caption gets the next step
 * as its completion message, so control passes from the caption to an arriving UFO, to steering,
 * to placing, and then to the tool work or straight to the next UFO. UFOCounter picks the UFO,
 * tower, slot, hole and table row together, and it moves on only in NextUfoMove, after the work on
 * a tower is over. Between steps the flags UFOMovement, ObjectSet and UFO1Movement decide what
 * update and fixed_update do. The object in rb must be set before either movement flag.
 */
#include "game/building/buildings.hpp"

#include "engine/audio/audio_source.hpp"
#include "engine/core/errors.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/render/animator.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/ui.hpp"
#include "engine/tween/tween_system.hpp"
#include "game/building/building_ufo_follow.hpp"
#include "game/building/drag_construction.hpp"
#include "game/building/steering_buttons.hpp"
#include "game/building/tower_table.hpp"
#include "game/shell/follow/smooth_follow.hpp"
#include "game/shell/game_manager.hpp"
#include "game/shell/hint_arrow.hpp"
#include "game/shell/joystick_steering.hpp"
#include "game/shell/scene_lookup.hpp"
#include "game/shell/scene_routines.hpp"
#include "game/surface/stons_coll.hpp"
#include "game/surface/ufo_crane.hpp"

#include <cstdio>

namespace game {
namespace {

// The object must have a sprite renderer. The callers here pass white and vary only the alpha: 0
// hides a sprite, 0.4 makes a carried tower see-through, 1 shows it in full.
void set_sprite_color(eng::GameObject& o, eng::Color c) {
    o.require<eng::SpriteRenderer>().color = c;
}

} // namespace

// Each step that a completion message names through step<> has a method entry here, so a new step
// needs one too. The numbered series differ in their base: towers, slots and holes run from 0 to
// kTowers - 1, the stones from 1 to kStones.
void Buildings::describe(eng::TypeInfo<Buildings>& t) {
    t.state("dirX", &Buildings::dirX)
        .state("dirY", &Buildings::dirY)
        .field("moveSpeed", &Buildings::moveSpeed)
        .field("moveSpeedUfo", &Buildings::moveSpeedUfo)
        .state("rb", &Buildings::rb)
        .state("UFOMovement", &Buildings::UFOMovement)
        .field("UfoStop", &Buildings::UfoStop)
        .state("UFOCounter", &Buildings::UFOCounter)
        .field("Ufo", &Buildings::Ufo, eng::count_in(kTowers, kTowers)) // a row of kTowerTable each
        .state("ObjectSet", &Buildings::ObjectSet)
        .state("dir1X", &Buildings::dir1X)
        .state("dir1Y", &Buildings::dir1Y)
        .state("UFO1Movement", &Buildings::UFO1Movement)
        .state("UFO1BtnsStop", &Buildings::UFO1BtnsStop)
        .field("UFOBtnsShow", &Buildings::UFOBtnsShow)
        .field("UfoBorders", &Buildings::UfoBorders)
        .method<&Buildings::TextBack>("TextBack")
        .method<&Buildings::BtnsShow>("BtnsShow")
        .method<&Buildings::UfoAL>("UfoAL")
        .method<&Buildings::TowerSet>("TowerSet")
        .method<&Buildings::NextUfoMove>("NextUfoMove")
        .method<&Buildings::MachineD>("MachineD")
        .method<&Buildings::Tool1Work>("Tool1Work")
        .method<&Buildings::Rod1st>("Rod1st")
        .method<&Buildings::RodBack>("RodBack")
        .method<&Buildings::SecondToolD>("SecondToolD")
        .method<&Buildings::Tool2Work>("Tool2Work")
        .method<&Buildings::Rod2st>("Rod2st")
        .method<&Buildings::Rod2Back>("Rod2Back")
        .method<&Buildings::ToolBack>("ToolBack")
        .method<&Buildings::NextTower>("NextTower")
        .method<&Buildings::SateliteAL>("SateliteAL")
        .method<&Buildings::LaserShow>("LaserShow")
        .method<&Buildings::Lazeroff>("Lazeroff")
        .method<&Buildings::CameraM>("CameraM")
        .method<&Buildings::UFOMove>("UFOMove")
        .method<&Buildings::UfoBtnAL>("UfoBtnAL")
        .method<&Buildings::MainLezer>("MainLezer")
        .method<&Buildings::NextBtnM>("NextBtnM")
        .method<&Buildings::NextScene>("NextScene")
        .reaches<eng::Animator, eng::RigidBody>("UfoMachine")
        .reaches("Main Camera")
        .reaches_series<eng::SpriteRenderer>("Tower#", 0, kTowers - 1)
        .reaches_series<eng::SpriteRenderer>("TowerSet#", 0, kTowers - 1)
        .reaches_series<eng::SpriteRenderer>("Mainhole#", 0, kTowers - 1)
        .reaches<eng::Animator, eng::SpriteRenderer>("Drilltool")
        .reaches<eng::SpriteRenderer>("Drilltool1")
        .reaches("Rod")
        .reaches<eng::AudioSource>("PistonSound")
        // "Stlite", "Lazer" and "UFOStoper" are the scene's names, spelt so on purpose (frozen:
        // docs/scene-files.md).
        .reaches("Stlite")
        .reaches<eng::AudioSource>("Satellite")
        .reaches("Lazer")
        .reaches("UFOStoper")
        .reaches<eng::AudioSource>("UFOs")
        .reaches_series<eng::SpriteRenderer>("R#", 1, kStones)
        .reaches("Stones")
        .reaches(steering_buttons_reaches())
        .reaches(hint_arrow_reaches())
        .reaches(crane_reaches())
        .reaches(intro_caption_reaches())
        .reaches(next_button_reaches())
        .reaches(completion_cheer_reaches())
        .adds<DragConstruction, StonsCOll, BuildingUFOSmoothFollow2D, UFO2SmoothFollow2D>();
}

// Puts the scene in its resting state before the first step: UFOs, walls and steering controls
// off, animators stopped, next button dead. The caption comes last, since its completion starts
// the chain that switches these things on again.
void Buildings::start() {
    set_camera_aspect();
    (*UFOBtnsShow).set_active(false);
    (*UfoBorders).set_active(false);
    named("UfoMachine").require<eng::Animator>().set_enabled(false);
    for (std::size_t n = 0; n < Ufo.size(); ++n)
        ufo(static_cast<int>(n)).set_active(false);
    (*UfoStop).set_active(false);
    // No tool pass may count as armed yet; offer_tool_pass arms one when the tool has arrived at a
    // tower.
    GameManager::Instance().Tool1 = false;
    GameManager::Instance().Tool2 = false;

    eng::GameObject& next = named("NextBtn");
    next.require<eng::UiButton>().interactable = false;
    next.require<eng::Animator>().set_enabled(false);
    set_place_button(false);
    set_direction_buttons(false);
    named("Drilltool").require<eng::Animator>().set_enabled(false);
    show_steering_buttons(false);
    set_sprite_color(named("Drilltool1"), {1, 1, 1, 0});
    intro_caption(1.5f, step<&Buildings::TextBack>());
}

// The axes are read here once a frame and turned into motion in fixed_update. The end test is
// called without a condition because it checks its own flag, UFO1BtnsStop.
void Buildings::update() {
    keep_landscape();
    if (UFOMovement) steer_tower_ufo();
    if (ObjectSet) placement_test();
    if (UFO1Movement) read_steering(dir1X, dir1Y);
    lift_end_test();
}

// Both branches drive the same body through rb, each with its own axes and speed. They belong to
// separate phases: TowerSet clears UFOMovement long before MainLezer points rb at the crane and
// sets UFO1Movement.
void Buildings::fixed_update() {
    if (UFOMovement) {
        eng::RigidBody& b = body();
        steer(b, dirX, dirY, moveSpeed);
        eng::Vec2 v = b.velocity();
        char line[64];
        std::snprintf(line, sizeof line, "(%.2f, %.2f)", v.x, v.y);
        eng::log::info(line);
    }
    if (UFO1Movement) steer(body(), dir1X, dir1Y, moveSpeedUfo);
}

void Buildings::steer_tower_ufo() {
    read_steering(dirX, dirY);
    eng::log::info(std::to_string(dirX));
    eng::log::info(std::to_string(dirY));
}

// Compares the carried tower with the slot of the same number every frame while ObjectSet holds,
// and passes the negated result to the outline arrow.
void Buildings::placement_test() {
    const eng::GameObject& tower = numbered("Tower", UFOCounter);
    const eng::GameObject& slot = numbered("TowerSet", UFOCounter);
    // The game:: qualifier is needed: inside the class the plain name finds this member, which
    // takes no arguments.
    outline_arrow_.frame(!game::placement_test(tower, slot), slot);
}

void Buildings::TextBack() {
    intro_caption_back(step<&Buildings::BtnsShow>());
}

void Buildings::BtnsShow() {
    start_routine(UfoM());
}

// Only the first UFO comes through this extra wait. With the 0.5 s delay and 2 s flight in
// bring_ufo it arrives 3 s after BtnsShow; later ones arrive 2.5 s after NextUfoMove.
eng::Routine Buildings::UfoM() {
    co_await eng::wait_seconds(0.5f);
    bring_ufo();
}

// The UFO is activated before its tween starts, because start switched them all off. Steering
// stays off during the flight, so the tween alone moves it until UfoAL.
void Buildings::bring_ufo() {
    eng::GameObject& u = ufo(UFOCounter);
    u.set_active(true);
    engine().tweens.move(u, {.x = kUfoArrival.x,
                             .y = kUfoArrival.y,
                             .time = 2,
                             .delay = 0.5f,
                             .on_complete = step<&Buildings::UfoAL>()});
}

// Hands the arrived UFO to the player: the camera follows it, the walls go up, and steering and
// the placement test start.
void Buildings::UfoAL() {
    eng::GameObject& u = ufo(UFOCounter);
    named("Main Camera").add<BuildingUFOSmoothFollow2D>().target = &u;
    // This must come before body() is used on the next line and before UFOMovement is set, since
    // both steer whatever rb refers to.
    rb = &u;
    eng::log::info(body().object().name);
    (*UfoStop).set_active(true);
    UFOMovement = true;
    ObjectSet = true;
    set_steering_buttons(true);
    // The tower is drawn at 0.4 opacity while carried, so that the slot shows through it; TowerSet
    // restores it.
    set_sprite_color(numbered("Tower", UFOCounter), {1, 1, 1, 0.4f});
}

// Ends the steering of the current UFO and starts whatever follows for this tower. The flags go
// first, so that no later frame steers the UFO or tests the placement while the tweens below run.
void Buildings::TowerSet() {
    UFOMovement = false;
    (*UfoStop).set_active(false);
    set_steering_buttons(false);
    ObjectSet = false;
    set_place_button(false);
    outline_arrow_.hide();
    eng::GameObject& camera = named("Main Camera");
    // The follow has to go before the camera is tweened, or both would set the camera's position.
    if (auto* follow = camera.get<BuildingUFOSmoothFollow2D>()) camera.remove(*follow);
    set_sprite_color(numbered("Tower", UFOCounter), {1, 1, 1, 1});
    set_sprite_color(numbered("TowerSet", UFOCounter), {1, 1, 1, 0});
    set_sprite_color(numbered("Mainhole", UFOCounter), {1, 1, 1, 0});
    completion_cheer();

    const TowerPlacing& placing = kTowerTable.at(static_cast<std::size_t>(UFOCounter));
    // A table row without a tool offset means no drilling, so the UFO's parking itself leads on to
    // NextUfoMove. With a tool the parking gets an empty message, and the chain goes on through
    // MachineD; if both led on, UFOCounter would be raised twice for one tower.
    bool last = !placing.tool;
    engine().tweens.move(ufo(UFOCounter),
                         {.x = kUfoParking.x,
                          .y = kUfoParking.y,
                          .time = 2,
                          .on_complete = last ? step<&Buildings::NextUfoMove>() : eng::Message{}});
    if (placing.camera)
        engine().tweens.move(camera,
                             {.x = placing.camera->x, .y = placing.camera->y, .time = 0.5f});
    const eng::Vec3 slot = numbered("TowerSet", UFOCounter).position();
    // The tool's target is an offset from the slot, not a fixed point: a slot at x = 10 with an
    // offset of -2 sends it to x = 8.
    if (placing.tool)
        engine().tweens.move(named("Drilltool"), {.x = slot.x + placing.tool->x,
                                                  .y = slot.y + placing.tool->y,
                                                  .time = 1,
                                                  .delay = placing.tool_delay,
                                                  .ease = eng::Ease::out_elastic,
                                                  .on_complete = step<&Buildings::MachineD>()});
}

// Raises the counter first, so the UFO to hide is the one before it. After tower 7 the counter
// becomes 8, UFO 7 is hidden, and 8 < 8 fails, so the camera goes home and the satellite part
// begins instead of another UFO.
void Buildings::NextUfoMove() {
    ++UFOCounter;
    ufo(UFOCounter - 1).set_active(false);
    eng::log::info("My Counter is " + std::to_string(UFOCounter));
    if (UFOCounter < static_cast<int>(Ufo.size())) {
        bring_ufo();
        return;
    }
    (*UfoStop).set_active(false);
    camera_home(0.5f, step<&Buildings::SateliteAL>());
}

// The delay comes on top of the 2 s glide: with 0.5 the next step runs after 2.5 s. Any follow on
// the camera must be off by then.
void Buildings::camera_home(float delay, eng::Message next) {
    engine().tweens.move(named("Main Camera"),
                         {.x = 0, .y = 0, .time = 2, .delay = delay, .on_complete = next});
}

eng::GameObject& Buildings::ufo(int n) const {
    // The vector's own indexing does not check its range, and UFOCounter does reach 8, one past
    // the last UFO, once the towers are done.
    if (n < 0 || n >= static_cast<int>(Ufo.size()))
        eng::abort_step("there is no tower UFO " + std::to_string(n));
    return *Ufo[static_cast<std::size_t>(n)];
}

// Needs rb to be set, which UfoAL and MainLezer do, and a rigid body on that object.
eng::RigidBody& Buildings::body() const {
    return (*rb).require<eng::RigidBody>();
}

} // namespace game
