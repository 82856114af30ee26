// The drill tool's two passes on each of towers 0 to 6.

#include "engine/audio/audio_source.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/render/animator.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/tween/tween_system.hpp"
#include "game/building/buildings.hpp"
#include "game/building/drag_construction.hpp"
#include "game/building/tool_passes.hpp"
#include "game/shell/game_manager.hpp"
#include "game/shell/hint_arrow.hpp"
#include "game/shell/scene_lookup.hpp"
#include "game/shell/scene_routines.hpp"

namespace game {
namespace {

// The rod's x stays where it is; only its depth below the tool changes.
constexpr float kRodX = 0.07848191f;
// Both depths are local to the rod's parent, so they hold wherever the tool stands. From up to
// down the rod travels 0.63 units.
constexpr float kRodDown = -1.18f;
constexpr float kRodUp = -0.55f;
constexpr float kDrillSeconds = 5;

} // namespace

void Buildings::downArrow(float pX, float pY) {
    point_hint_arrow(pX, pY);
}

// Runs when the tool has reached the tower. UFOCounter still names the tower just placed, so both
// of its passes can be worked out from it.
void Buildings::MachineD() {
    eng::log::info("D");
    offer_tool_pass(first_pass_of(UFOCounter));
}

void Buildings::SecondToolD() {
    offer_tool_pass(second_pass_of(UFOCounter));
}

// Common start of both passes, which differ only in the pass number. The pass is armed before the
// drag behaviour is added, and the sprites are set back to the tool showing and Drilltool1 hidden.
void Buildings::offer_tool_pass(int pass) {
    eng::Vec2 arrow = tool_pass(pass).rest_arrow;
    downArrow(arrow.x, arrow.y);
    GameManager::Instance().tool(pass) = true;
    eng::GameObject& tool = named("Drilltool");
    tool.require<eng::SpriteRenderer>().color = {1, 1, 1, 1};
    named("Drilltool1").require<eng::SpriteRenderer>().color = {1, 1, 1, 0};
    tool.add<DragConstruction>();
}

// Starts the first pass's chain: the rod goes down, Rod1st drills, RodBack raises it, and
// SecondToolD offers the second pass. Tool2Work starts the same chain with its own steps, ending
// in ToolBack.
void Buildings::Tool1Work() {
    lower_rod(step<&Buildings::Rod1st>());
}

void Buildings::Tool2Work() {
    lower_rod(step<&Buildings::Rod2st>());
}

void Buildings::lower_rod(eng::Message next) {
    move_rod(kRodDown, next);
}

void Buildings::Rod1st() {
    drill(ToolReSet());
}

void Buildings::Rod2st() {
    drill(Tool2ReSet());
}

// Takes the stopping routine as an argument, so the two passes share the start and differ only in
// the step that follows. The routine is moved, as the running system takes it over.
void Buildings::drill(eng::Routine done) {
    named("Drilltool").require<eng::Animator>().set_enabled(true);
    named("PistonSound").require<eng::AudioSource>().play();
    start_routine(std::move(done));
}

// Not a coroutine itself: it only builds the shared routine with this pass's next step and hands
// it on.
eng::Routine Buildings::ToolReSet() {
    return stop_drilling(step<&Buildings::RodBack>());
}

eng::Routine Buildings::Tool2ReSet() {
    return stop_drilling(step<&Buildings::Rod2Back>());
}

// The message is taken by value, so the routine keeps its own copy through the wait, after the
// caller has returned.
eng::Routine Buildings::stop_drilling(eng::Message next) {
    co_await eng::wait_seconds(kDrillSeconds);
    named("Drilltool").require<eng::Animator>().set_enabled(false);
    named("PistonSound").require<eng::AudioSource>().stop();
    // Drilltool1 goes back to its parent's origin, and only then does the rod rise, 5.5 s after
    // the drilling began.
    engine().tweens.move(
        named("Drilltool1"),
        {.x = 0, .y = 0, .time = 0.5f, .space = eng::Space::local, .on_complete = next});
}

void Buildings::RodBack() {
    raise_rod(step<&Buildings::SecondToolD>());
}

void Buildings::Rod2Back() {
    raise_rod(step<&Buildings::ToolBack>());
}

void Buildings::raise_rod(eng::Message next) {
    completion_cheer();
    move_rod(kRodUp, next);
}

// Takes 0.7 s with its delay, up or down. The next step hangs on the completion, so drilling
// cannot start before the rod is down.
void Buildings::move_rod(float y, eng::Message next) {
    engine().tweens.move(named("Rod"), {.x = kRodX,
                                        .y = y,
                                        .time = 0.5f,
                                        .delay = 0.2f,
                                        .ease = eng::Ease::out_bounce,
                                        .space = eng::Space::local,
                                        .on_complete = next});
}

// Reached only after the second pass; the tool leaves in 1.2 s, and the camera starts for home
// after that.
void Buildings::ToolBack() {
    engine().tweens.move(named("Drilltool"), {.x = -19.19f,
                                              .y = -1.7f,
                                              .time = 1,
                                              .delay = 0.2f,
                                              .ease = eng::Ease::in_elastic,
                                              .on_complete = step<&Buildings::NextTower>()});
}

// Joins the tool work to the tower chain again: NextUfoMove raises the counter once the camera is
// home.
void Buildings::NextTower() {
    camera_home(0.5f, step<&Buildings::NextUfoMove>());
}

} // namespace game
