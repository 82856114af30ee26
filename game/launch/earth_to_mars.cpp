/*
 * Plays the flight as a chain in which each step starts the next. start() locks the next button
 * and launches RocketM, whose tween runs NextBtn on completion, and NextBtn starts the routine
 * that reveals the button. NextScene then loads the steering scene.
 */
#include "game/launch/earth_to_mars.hpp"

#include "engine/core/clock.hpp"
#include "engine/core/game_object.hpp"
#include "engine/render/animator.hpp"
#include "engine/render/ui.hpp"
#include "engine/tween/tween_system.hpp"
#include "game/shell/scene_index.hpp"
#include "game/shell/scene_lookup.hpp"
#include "game/shell/scene_routines.hpp"

namespace game {

void EarthToMars::describe(eng::TypeInfo<EarthToMars>& t) {
    t.method<&EarthToMars::NextBtn>("NextBtn")
        .method<&EarthToMars::NextScene>("NextScene")
        .reaches("Rocket")
        .reaches(next_button_reaches());
}

void EarthToMars::start() {
    set_camera_aspect();
    eng::GameObject& next = named("NextBtn");
    next.require<eng::UiButton>().interactable = false;
    next.require<eng::Animator>().set_enabled(false);
    start_routine(RocketM());
}

void EarthToMars::update() {
    keep_landscape();
}

eng::Routine EarthToMars::RocketM() {
    co_await eng::wait_seconds(0.4f);
    eng::ScriptEngine& e = engine();
    // The delta is read once, when the tween is made, so later changes in frame rate do not alter
    // the flight: at 0.02 s a frame, 220 * 0.02 gives 4.4.
    e.tweens.move(named("Rocket"), {.x = 8.31f,
                                    .y = 4.88f,
                                    .time = kFlightFrames * e.clock.delta,
                                    .delay = 4,
                                    .on_complete = step<&EarthToMars::NextBtn>()});
}

void EarthToMars::NextBtn() {
    start_routine(next_button_reveal());
}

void EarthToMars::NextScene() {
    engine().load_scene(scene::steering);
}

} // namespace game
