/*
 * Grows and shrinks the crane's beams through scale tweens on objects looked up by name at each
 * call. No state is kept here, so the caller sets the order: light beams on, main beam on once
 * their completion arrives, then all off.
 */
#include "game/surface/crane_beams.hpp"

#include "engine/core/engine.hpp"

#include <string>

namespace game {
namespace {

constexpr int kLightBeams = 5;
constexpr int kMiddleBeam = 3;

eng::GameObject& light_beam(int n) {
    return eng::current_engine().require("UfoLightBeam" + std::to_string(n));
}

} // namespace

void crane_light_beams_on(eng::GameObject& script) {
    for (int n = 1; n <= kLightBeams; ++n) {
        eng::TweenParams grow{.x = 1, .y = 1, .time = 1};
        // Five tweens of equal length start together, so one completion is enough; giving it to
        // every beam would call MainLezer five times.
        if (n == kLightBeams) {
            grow.on_complete = "MainLezer";
            grow.on_complete_target = &script;
        }
        eng::current_engine().tweens.scale(light_beam(n), grow);
    }
}

void crane_main_beam_on() {
    eng::Engine& e = eng::current_engine();
    e.tweens.scale(e.require("UfoMainBeam"), {.x = 0.67f, .y = 0.46f, .time = 1});
}

void crane_beams_off() {
    eng::Engine& e = eng::current_engine();
    for (int n = 1; n <= kLightBeams; ++n)
        if (n != kMiddleBeam) e.tweens.scale(light_beam(n), {.x = 0, .y = 0, .time = 1});
    // The middle beam keeps its length and thins out.
    e.tweens.scale(light_beam(kMiddleBeam), {.x = 0, .y = 1, .time = 1});
    e.tweens.scale(e.require("UfoMainBeam"), {.x = 0, .y = 0, .time = 1, .delay = 0.3f});
}

} // namespace game
