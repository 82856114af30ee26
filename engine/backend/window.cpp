#include "engine/backend/window.hpp"

#include "engine/audio/audio_output.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/backend/sdl_video.hpp"
#include "engine/backend/window_input.hpp"
#include "engine/core/engine.hpp"
#include "engine/render/renderer.hpp"
#include "engine/runner/options.hpp"

#include <SDL.h>

#include <algorithm>
#include <iostream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

namespace eng {
namespace {

constexpr int kDefaultWidth = 1280, kDefaultHeight = 723;
constexpr double kMaxFrameSeconds = 0.1;
constexpr double kTargetFrameSeconds = 1.0 / 60;

struct WindowDeleter {
    void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};

SDL_Renderer* create_renderer(SDL_Window* window, bool& vsync) {
    vsync = true;
    if (auto* r =
            SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC))
        return r;
    vsync = false;
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

/// SDL falls back to drivers that draw nowhere when there is no display; a window on them
/// would run unseen for ever. They count only when asked for by name.
bool shows_a_window() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver) return false;
    const std::string name = driver;
    if (name != "offscreen" && name != "dummy") return true;
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    return asked && name == asked;
}

void toggle_fullscreen(SDL_Window* window) {
    bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

} // namespace

int run_window(Engine& engine, const Options& options) {
    // Touches are read as finger events only, so a touch never counts twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
    std::optional<SdlVideo> video;
    try {
        video.emplace();
    } catch (const std::exception& e) {
        std::cerr << "lunarcrew: " << e.what() << "\n";
        return 2;
    }
    if (!shows_a_window()) {
        std::cerr << "lunarcrew: there is no display to open a window on (video driver \""
                  << SDL_GetCurrentVideoDriver() << "\"); use --headless to run without one\n";
        return 2;
    }
    std::unique_ptr<SDL_Window, WindowDeleter> window(SDL_CreateWindow(
        "Lunar Crew", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kDefaultWidth, kDefaultHeight,
        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!window) {
        std::cerr << "lunarcrew: cannot open a window: " << SDL_GetError() << "\n";
        return 2;
    }
    bool vsync = false;
    std::unique_ptr<SDL_Renderer, WindowDeleter> sdl(create_renderer(window.get(), vsync));
    if (!sdl) {
        std::cerr << "lunarcrew: cannot draw in the window: " << SDL_GetError() << "\n";
        return 2;
    }
    std::optional<Renderer> renderer;
    try {
        renderer.emplace(sdl.get(), engine.assets());
    } catch (const std::exception& e) {
        std::cerr << "lunarcrew: " << e.what() << "\n";
        return 2;
    }
    WindowInput input(window.get());
    // Sound plays only in the window; a machine without a sound device just stays silent.
    AudioOutput sound;
    AudioSystem* audio = engine.service<AudioSystem>();
    if (audio && sound.open()) audio->set_output(&sound);
    struct Unplug {
        AudioSystem* audio;
        ~Unplug() {
            if (audio) audio->set_output(nullptr);
        }
    } unplug{audio};

    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    double game_time = 0, dt = kTargetFrameSeconds;
    while (!engine.quit_requested()) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_QUIT)
                engine.quit();
            else if (e.type == SDL_KEYDOWN && e.key.keysym.scancode == SDL_SCANCODE_F11 &&
                     !e.key.repeat)
                toggle_fullscreen(window.get());
            else
                input.handle(e, engine.input);
        }
        if (engine.quit_requested()) break;
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(sdl.get(), &w, &h);
        if (w > 0 && h > 0) engine.set_screen_size(w, h);
        SDL_ShowCursor(engine.input.cursor_visible ? SDL_ENABLE : SDL_DISABLE);

        engine.step(static_cast<float>(dt));
        game_time += dt;
        if (options.max_seconds && game_time >= *options.max_seconds) break;
        renderer->draw(engine);
        SDL_RenderPresent(sdl.get());

        Uint64 now = SDL_GetPerformanceCounter();
        double elapsed = static_cast<double>(now - last) / frequency;
        if (!vsync && elapsed < kTargetFrameSeconds) {
            SDL_Delay(static_cast<Uint32>((kTargetFrameSeconds - elapsed) * 1000));
            now = SDL_GetPerformanceCounter();
            elapsed = static_cast<double>(now - last) / frequency;
        }
        last = now;
        dt = std::clamp(elapsed, 0.0, kMaxFrameSeconds);
    }
    return 0;
}

} // namespace eng
