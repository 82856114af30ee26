/*
 * Holds the steps that scene scripts have in common. The captions are tweens that send the
 * caller's next step when they finish, the button reveal is a routine that the caller starts, and
 * the curtain is advanced by the caller once a frame until it reports full. Scene objects are
 * found by name at the moment of use, and the reaches functions declare those names for the
 * callers' contracts.
 */
#include "game/shell/scene_routines.hpp"

#include "engine/audio/audio_source.hpp"
#include "engine/core/clock.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/render/animator.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/particles.hpp"
#include "engine/render/screen.hpp"
#include "engine/render/ui.hpp"
#include "engine/tween/tween_system.hpp"
#include "game/ads/mob_ads_network.hpp"
#include "game/shell/scene_lookup.hpp"

namespace game {

void set_camera_aspect() {
    if (eng::Camera* camera = eng::Camera::main()) camera->aspect = kCameraAspect;
}

void keep_landscape() {
    eng::Screen::orientation = eng::Orientation::landscape_left;
}

void intro_caption(float scale, eng::Message then) {
    engine().tweens.scale(named("Text"), {.x = scale,
                                          .y = scale,
                                          .time = 0.5f,
                                          .delay = 0.5f,
                                          .ease = eng::Ease::out_elastic,
                                          .on_complete = std::move(then)});
}

void intro_caption_back(eng::Message then) {
    engine().tweens.scale(named("Text"), {.x = 0,
                                          .y = 0,
                                          .time = 0.5f,
                                          .delay = 2,
                                          .ease = eng::Ease::in_elastic,
                                          .on_complete = std::move(then)});
}

// The style is taken by value because the routine outlives the call: its frame keeps a copy, where
// a reference to the default argument would dangle after the first wait.
eng::Routine next_button_reveal(RevealStyle style) {
    if (style.wait_first) co_await eng::wait_seconds(0.5f);
    // Looked up afresh after every wait: the button may have changed meanwhile.
    auto image = [] { return &named("NextBtn").require<eng::UiImage>(); };
    // From a transparent image this takes about twenty steps; an image that is already opaque
    // skips the loop and keeps its colour.
    while (image()->color.a < 1) {
        image()->color = {1, 1, 1, image()->color.a + 0.05f};
        co_await eng::wait_seconds(0.01f);
    }
    eng::GameObject& button = named("NextBtn");
    // Only after the fade, so the button cannot be pressed while it is still partly transparent.
    button.require<eng::UiButton>().interactable = true;
    if (style.enable_button) button.require<eng::UiButton>().set_enabled(true);
    button.require<eng::Animator>().set_enabled(true);
}

void completion_cheer() {
    eng::ScriptEngine& e = engine();
    // The integer range stops short of its upper bound, so the + 1 lets the last number come up:
    // bursts 1 to 15.
    int n = e.random.range(1, kCheerBursts + 1);
    numbered("TaskP", n).require<eng::ParticleSystem>().play();
    int m = e.random.range(1, kCheerFrontVoices + 1);
    numbered("Front", m).require<eng::AudioSource>().play();
    int k = e.random.range(1, kCheerTaskVoices + 1);
    numbered("Task", k).require<eng::AudioSource>().play();
}

eng::Reaches intro_caption_reaches() {
    return {eng::reach("Text")};
}

eng::Reaches next_button_reaches() {
    return {eng::reach<eng::UiButton, eng::UiImage, eng::Animator>("NextBtn")};
}

eng::Reaches completion_cheer_reaches() {
    return {eng::reach_series<eng::ParticleSystem>("TaskP#", 1, kCheerBursts),
            eng::reach_series<eng::AudioSource>("Front#", 1, kCheerFrontVoices),
            eng::reach_series<eng::AudioSource>("Task#", 1, kCheerTaskVoices)};
}

void curtain_start(eng::GameObject& bar) {
    bar.require<eng::UiImage>().size = eng::Vec2{0, kCurtainBarHeight};
}

// The width grows by one unit a second, so the bar fills in about 3.8 seconds. Once full it
// returns true on every further call, so the caller must stop asking after the first.
bool curtain_frame(eng::GameObject& bar) {
    auto& image = bar.require<eng::UiImage>();
    float width = image.drawn_size().x;
    if (width > kCurtainBarFull) return true;
    image.size = eng::Vec2{width + engine().clock.delta, kCurtainBarHeight};
    return false;
}

void request_fullscreen_ad() {
    // A scene started on its own (not through the menu) has no ad service: it goes on.
    if (!MobAdsNetwork::instance) {
        eng::log::warning("no ad service: the full-screen ad is skipped");
        return;
    }
    MobAdsNetwork::instance->ShowInterstitial();
}

} // namespace game
