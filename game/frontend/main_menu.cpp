/*
 * Runs the menu mostly as a chain of tweens, each naming the step that follows it. The title's pop
 * ends in BtnsShow, which fades the play button in and only then lets it be pressed. The lamp show
 * loops through LaserShow, Lazeroff and AgainLaser back to LaserShow, with AllLightOff as a side
 * branch that ends there. The privacy notice stands apart and switches the other controls off
 * while it is shown.
 */
#include "game/frontend/main_menu.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/input/input.hpp"
#include "engine/render/animator.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/ui.hpp"
#include "engine/tween/tween_system.hpp"
#include "game/frontend/blink_light_effect.hpp"
#include "game/frontend/exit_popup.hpp"
#include "game/shell/scene_index.hpp"
#include "game/shell/scene_lookup.hpp"
#include "game/shell/scene_routines.hpp"

namespace game {
namespace {
eng::GameObject& lamp(int n) {
    return numbered("lampLight", n);
}

} // namespace

void MainMenu::describe(eng::TypeInfo<MainMenu>& t) {
    t.field("privacyBtnCheck", &MainMenu::privacyBtnCheck, eng::required)
        .field("playBtn", &MainMenu::playBtn, eng::required)
        .method<&MainMenu::BtnsShow>("BtnsShow")
        .method<&MainMenu::LaserShow>("LaserShow")
        .method<&MainMenu::Lazeroff>("Lazeroff")
        .method<&MainMenu::AllLightOff>("AllLightOff")
        .method<&MainMenu::AgainLaser>("AgainLaser")
        .method<&MainMenu::Play>("Play")
        .method<&MainMenu::Rate>("Rate")
        .method<&MainMenu::privacyBtn>("privacyBtn")
        .method<&MainMenu::okBtn>("okBtn")
        .reaches("Title1")
        // "Lazer", "Stlite" and "privacybtn" are the scene's names, spelt so on purpose (frozen:
        // docs/scene-files.md).
        .reaches("Lazer")
        .reaches("Stlite")
        .reaches_series<eng::SpriteRenderer>("lampLight#", 1, kLamps)
        .reaches<eng::ToolkitButton>("privacybtn")
        .adds<BlinkLightEffect>();
}

void MainMenu::start() {
    set_camera_aspect();
    engine().input.multi_touch = false;
    eng::GameObject& play = *playBtn;
    play.require<eng::Animator>().set_enabled(false);
    // Not pressable until BtnsClr has finished the fade.
    play.require<eng::UiButton>().interactable = false;
    eng::log::info("ok");
    engine().tweens.scale(named("Title1"), {.x = 1,
                                            .y = 1,
                                            .time = 1,
                                            .ease = eng::Ease::out_elastic,
                                            .on_complete = step<&MainMenu::BtnsShow>()});
}

void MainMenu::update() {
    keep_landscape();
}

void MainMenu::BtnsShow() {
    start_routine(BtnsClr());
}

// Raises all four channels by 0.1 every 0.01 seconds until alpha reaches 1, so a start at alpha 0
// takes about ten steps. An image that is already opaque skips the loop and the button is enabled
// right after the first second.
eng::Routine MainMenu::BtnsClr() {
    co_await eng::wait_seconds(1);
    // Looked up afresh at each use, so that no image pointer is kept across a wait.
    auto image = [this] { return &(*playBtn).require<eng::UiImage>(); };
    while (image()->color.a < 1) {
        eng::Color c = image()->color;
        image()->color = {c.r + 0.1f, c.g + 0.1f, c.b + 0.1f, c.a + 0.1f};
        co_await eng::wait_seconds(0.01f);
    }
    (*playBtn).require<eng::Animator>().set_enabled(true);
    (*playBtn).require<eng::UiButton>().interactable = true;
}

void MainMenu::LaserShow() {
    engine().tweens.scale(
        named("Lazer"),
        {.x = 0.8f, .y = 0.8f, .time = 0.2f, .on_complete = step<&MainMenu::Lazeroff>()});
}

void MainMenu::Lazeroff() {
    for (int n = 1; n <= kLamps; ++n)
        lamp(n).add<BlinkLightEffect>();
    engine().tweens.scale(
        named("Lazer"),
        {.x = 0, .y = 0, .time = 0.2f, .delay = 1, .on_complete = step<&MainMenu::AllLightOff>()});
    engine().tweens.move(named("Stlite"), {.x = 0.3f,
                                           .y = 2.14f,
                                           .time = 5,
                                           .delay = 1,
                                           .on_complete = step<&MainMenu::AgainLaser>()});
}

void MainMenu::AllLightOff() {
    for (int n = 1; n <= kLamps; ++n) {
        eng::GameObject& l = lamp(n);
        // Each round adds a new blink, so the old one has to go or they would pile up on the lamp.
        // A lamp without one is only made transparent.
        if (auto* blink = l.get<BlinkLightEffect>()) l.remove(*blink);
        l.require<eng::SpriteRenderer>().color = {1, 1, 1, 0};
    }
}

void MainMenu::AgainLaser() {
    engine().tweens.move(named("Stlite"), {.x = -0.66f,
                                           .y = 2.14f,
                                           .time = 5,
                                           .delay = 0.5f,
                                           .on_complete = step<&MainMenu::LaserShow>()});
}

void MainMenu::Play() {
    engine().load_scene(scene::news);
}

void MainMenu::Rate() {}

// These switches belong together: while the notice is up, neither the privacy nor the play button
// is enabled and the back key cannot open the exit panel. A new way to close the notice should
// come through here, or some of them stay off.
void MainMenu::set_privacy_notice(bool shown) {
    (*privacyBtnCheck).set_active(shown);
    named("privacybtn").require<eng::ToolkitButton>().button_enabled = !shown;
    (*playBtn).require<eng::UiButton>().set_enabled(!shown);
    ExitPopUp::exitcheck = !shown;
}

void MainMenu::privacyBtn() {
    set_privacy_notice(true);
}

void MainMenu::okBtn() {
    set_privacy_notice(false);
}

} // namespace game
