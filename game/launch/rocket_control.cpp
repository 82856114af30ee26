/*
 * Runs the steering scene as a chain of steps. start() locks the buttons and hands TextBack to the
 * caption, TextBack hands on BtnsShow, and BtnsShow unlocks steering and makes the first UFO. From
 * then on NextShip, registered by name and not called from here, drives the scene: it makes
 * another UFO or ends the waves. UFOCounter is static and outlives the component, so start() has
 * to zero it.
 */
#include "game/launch/rocket_control.hpp"

#include "engine/core/clock.hpp"
#include "engine/core/errors.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/render/animator.hpp"
#include "engine/render/ui.hpp"
#include "engine/tween/tween_system.hpp"
#include "game/ads/rating.hpp"
#include "game/shell/button_switches.hpp"
#include "game/shell/scene_index.hpp"
#include "game/shell/scene_lookup.hpp"
#include "game/shell/scene_routines.hpp"

namespace game {
namespace {
// Used by set_steering and NextShip, so both act on the same pair.
constexpr std::initializer_list<const char*> kSteeringButtons{"LeftBtn", "RightBtn"};

/// Makes the steering buttons usable or not: button and held-press bindings together.
void set_steering(bool on) {
    set_buttons_usable(kSteeringButtons, on);
}

} // namespace

void RocketControl::describe(eng::TypeInfo<RocketControl>& t) {
    t.field("UFO", &RocketControl::UFO)
        .state("Temp", &RocketControl::Temp)
        .method<&RocketControl::TextBack>("TextBack")
        .method<&RocketControl::BtnsShow>("BtnsShow")
        .method<&RocketControl::RocketLeft>("RocketLeft")
        .method<&RocketControl::RocketRight>("RocketRight")
        .method<&RocketControl::RocketStop>("RocketStop")
        .method<&RocketControl::NextShip>("NextShip")
        .method<&RocketControl::NextScene>("NextScene")
        .static_field("UFOCounter", &RocketControl::UFOCounter)
        .reaches<eng::UiButton, eng::EventTrigger, eng::UiImage>("LeftBtn")
        .reaches<eng::UiButton, eng::EventTrigger, eng::UiImage>("RightBtn")
        .reaches("Rocket")
        .reaches("Screen")
        .reaches(intro_caption_reaches())
        .reaches(next_button_reaches())
        .reaches(rating_prompt_reaches());
}

void RocketControl::start() {
    set_camera_aspect();
    UFOCounter = 0;
    eng::GameObject& next = named("NextBtn");
    next.require<eng::UiButton>().interactable = false;
    next.require<eng::Animator>().set_enabled(false);
    set_steering(false);
    intro_caption(1, step<&RocketControl::TextBack>());
    offer_rating_prompt();
}

void RocketControl::TextBack() {
    intro_caption_back(step<&RocketControl::BtnsShow>());
}

void RocketControl::BtnsShow() {
    set_steering(true);
    start_routine(UfoCreat());
}

void RocketControl::tilt(float degrees) {
    eng::GameObject& rocket = named("Rocket");
    // Undoes the pause that an earlier RocketStop left on the rocket, before the new rotation is
    // added.
    engine().tweens.resume(rocket);
    // The speed is worked out at the press: a delta of 0.02 s gives 8 * 0.02 = 0.16, and a shorter
    // frame gives a slower tilt.
    engine().tweens.rotate(rocket, {.z = degrees, .speed = kTiltFrames * engine().clock.delta});
}

void RocketControl::RocketLeft() {
    tilt(-kTilt);
}

void RocketControl::RocketRight() {
    tilt(kTilt);
}

void RocketControl::RocketStop() {
    // A pause, not a reset: the rocket keeps the angle it has reached.
    engine().tweens.pause(named("Rocket"));
}

eng::Routine RocketControl::UfoCreat() {
    co_await eng::wait_seconds(0.5f);
    // The upper bound is excluded, so r is 0 or 1 however many templates the scene lists.
    int r = engine().random.range(0, 2);
    // With a single template this stops the step only when r comes out as 1, so the gap may not
    // show on every run.
    if (static_cast<std::size_t>(r) >= UFO.size())
        eng::abort_step("RocketControl has no UFO template " + std::to_string(r));
    const eng::GameObject& original = *UFO[static_cast<std::size_t>(r)];
    float x = named("Screen").position().x;
    eng::GameObject& ufo = engine().instantiate(original, {x, kUfoY, kUfoZ}, {});
    ufo.name = "UFO1";
    Temp = eng::ObjectRef(&ufo);
    engine().tweens.scale(ufo,
                          {.x = 1, .y = 1, .z = 1, .speed = kGrowFrames * engine().clock.delta});
}

void RocketControl::NextShip() {
    ++UFOCounter;
    // BtnsShow made the first UFO, so calls one to three make the second to fourth; on the fourth
    // call 4 < 4 is false and the waves end.
    if (UFOCounter < kWaves) {
        start_routine(UfoCreat());
        return;
    }
    eng::log::info("nextBtn");
    for (const char* name : kSteeringButtons) {
        eng::GameObject& button = named(name);
        // Clearing the image alone would leave an unseen button working, so the button component
        // goes off too.
        button.require<eng::UiButton>().set_enabled(false);
        button.require<eng::UiImage>().color = {1, 1, 1, 0};
    }
    start_routine(next_button_reveal());
}

void RocketControl::NextScene() {
    count_rating_event();
    engine().load_scene(scene::site_clearing);
}

} // namespace game
