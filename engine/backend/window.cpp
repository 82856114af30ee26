#include "engine/backend/window.hpp"

#include "engine/audio/audio_output.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/audio/sound_levels.hpp"
#include "engine/backend/browser_frames.hpp"
#include "engine/backend/desktop_keys.hpp"
#include "engine/backend/first_window_size.hpp"
#include "engine/backend/frame_pacer.hpp"
#include "engine/backend/full_screen.hpp"
#include "engine/backend/pixel_memory.hpp"
#include "engine/backend/renderer_choice.hpp"
#include "engine/backend/sdl_video.hpp"
#include "engine/backend/start_watchdog.hpp"
#include "engine/backend/window_input.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/worker_threads.hpp"
#include "engine/input/pointer_router.hpp"
#include "engine/render/renderer.hpp"
#include "engine/runner/options.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>

namespace eng {
namespace {

// While away, the loop only looks for the window's return this often.
constexpr int kAwayWaitMs = 250;
// Seconds the video system, the window and its renderer may take to start (about 0.2 s).
constexpr double kStartWait = 10;

/// The largest 16:9 window that fits the first display's usable area under its title bar.
WindowSize opening_size() {
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return {1280, 720};
    return first_window_size(usable.w, usable.h);
}

struct WindowDeleter {
    void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};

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

/// The window's class (X11's WM_CLASS, Wayland's app id) and the name the sound server
/// shows, read when the video system starts.
void name_the_program(const std::string& app_id) {
    if (app_id.empty()) return;
    SDL_SetHint(SDL_HINT_APP_NAME, app_id.c_str());
    // SDL 2.26 reads the window class from the environment only (unless already set there).
    SDL_setenv("SDL_VIDEO_X11_WMCLASS", app_id.c_str(), 0);
    SDL_setenv("SDL_VIDEO_WAYLAND_WMCLASS", app_id.c_str(), 0);
}

/// The window's icon, rasterised beside the window's start.
class IconPicture {
  public:
    IconPicture(const Engine& engine, const std::string& icon) {
        if (icon.empty()) return;
        std::string file =
            (std::filesystem::path(engine.assets()) / "sprites" / (icon + ".svg")).string();
        picture_ = start_work([file] { return IMG_Load(file.c_str()); });
    }
    ~IconPicture() {
        // A start that went no further.
        if (picture_.valid() && !picture_.cancel()) SDL_FreeSurface(picture_.get());
    }
    IconPicture(const IconPicture&) = delete;
    IconPicture& operator=(const IconPicture&) = delete;
    void show_on(SDL_Window* window) {
        if (!picture_.valid()) return;
        if (SDL_Surface* s = picture_.get()) {
            SDL_SetWindowIcon(window, s);
            SDL_FreeSurface(s);
        }
    }

  private:
    Job<SDL_Surface*> picture_;
};

/// Waits to the microsecond or so: SDL_Delay's whole milliseconds would run 60 frames a
/// second at 62.
void wait_seconds(double seconds) {
    if (seconds > 0) std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

double seconds_now() {
    static const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    return static_cast<double>(SDL_GetPerformanceCounter()) / frequency;
}

/// Said at the end of a run, so that the pacing can be told from outside.
void say_pace(const FramePacer& pacer) {
    const FramePacer::Pace p = pacer.pace();
    if (p.frames == 0 || p.seconds <= 0) return;
    char line[160];
    std::snprintf(line, sizeof line,
                  "window: %ld frames in %.2f s, %.2f a second; 99 %% within %.1f ms", p.frames,
                  p.seconds, static_cast<double>(p.frames) / p.seconds, p.p99 * 1000);
    log::info(line);
}

/// The arrow, or a hand while the pointer is over something to press.
class PointerCursor {
  public:
    PointerCursor()
        : hand_(SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND)) {}
    ~PointerCursor() {
        if (hand_) SDL_FreeCursor(hand_);
    }
    PointerCursor(const PointerCursor&) = delete;
    PointerCursor& operator=(const PointerCursor&) = delete;
    void show_hand(bool hand) {
        if (hand == showing_hand_ || !hand_) return;
        showing_hand_ = hand;
        SDL_SetCursor(hand ? hand_ : SDL_GetDefaultCursor());
    }

  private:
    SDL_Cursor* hand_;
    bool showing_hand_ = false;
};

/// The notice of the last sound key, shown for a moment.
struct Notice {
    static constexpr double shown_for = 1.5;
    std::string text;
    double until = 0;
    const std::string& at(double now) {
        if (now >= until) text.clear();
        return text;
    }
};

/// A held scene is silent: its sounds wait where they are until it goes on.
void sound_follows_hold(const Engine& engine, AudioOutput& sound) {
    if (engine.scene_held())
        sound.suspend();
    else
        sound.resume();
}

} // namespace

int run_window(Engine& engine, const Options& options, const WindowLook& look, const Driver* driver,
               const std::string& program, const std::function<int()>& before_first_frame) {
    // Touches are read as finger events only, so a touch never counts twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
    return_large_blocks_when_freed();
    name_the_program(look.app_id);
    IconPicture icon(engine, look.icon);
    AudioOutput sound;
    // From the video system's start to a renderer in a window.
    StartWatchdog watchdog(program, "the video system is still starting", kStartWait);
    std::optional<SdlVideo> video;
    try {
        video.emplace();
    } catch (const std::exception& e) {
        std::cerr << program << ": " << e.what() << "\n";
        return 2;
    }
    if (!shows_a_window()) {
        std::cerr << program << ": there is no display to open a window on (video driver \""
                  << SDL_GetCurrentVideoDriver() << "\"); use --headless to run without one\n";
        return 2;
    }
    const WindowSize size = opening_size();
    std::unique_ptr<SDL_Window, WindowDeleter> window(SDL_CreateWindow(
        look.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width, size.height,
        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | remembered_full_screen(engine.prefs)));
    if (!window) {
        std::cerr << program << ": cannot open a window: " << SDL_GetError() << "\n";
        return 2;
    }
    if (int status = before_first_frame()) return status;
    // The renderer starts alone: rasterising the first frame's images beside it slowed its
    // start more than it brought the complete picture forward, and the first frame shows
    // what is ready anyway.
    std::unique_ptr<SDL_Renderer, WindowDeleter> sdl(
        create_window_renderer(window.get(), draws_in_software(renderer_setting_here())));
    if (!sdl) {
        std::cerr << program << ": cannot draw in the window: " << SDL_GetError() << "\n";
        return 2;
    }
    std::optional<Renderer> renderer;
    try {
        renderer.emplace(sdl.get(), engine.assets());
    } catch (const std::exception& e) {
        std::cerr << program << ": " << e.what() << "\n";
        return 2;
    }
    watchdog.done();
    renderer->draw_first_frame_early();
    icon.show_on(window.get());
    WindowInput input(window.get());
    // Sound plays only in the window; a machine without a sound device just stays silent.
    SoundSettings sound_settings(engine.prefs);
    sound.set_levels(sound_settings.levels());
    AudioSystem* audio = engine.service<AudioSystem>();
    if (audio && sound.open()) audio->set_output(&sound);
    // At the end the sound stops at once, before the window goes; the device is left to the
    // end of the process, as closing it waits for buffers that nobody would hear.
    struct Unplug {
        AudioSystem* audio;
        AudioOutput& sound;
        ~Unplug() {
            if (audio) audio->set_output(nullptr);
            sound.leave_for_exit();
        }
    } unplug{audio, sound};
    PointerCursor cursor;
    Notice notice;
    FramePacer pacer;
    // Kept while the window is away: the scene holds still, as under a full-screen ad.
    SceneHold away;

    auto handle = [&](const SDL_Event& e) {
        // The window's pixels may be gone: the next frame draws them all again.
        if ((e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_EXPOSED) ||
            e.type == SDL_RENDER_TARGETS_RESET || e.type == SDL_RENDER_DEVICE_RESET)
            renderer->forget_shown();
        if (e.type == SDL_QUIT) {
            engine.quit();
        } else if (pacer.handle(e)) {
            if (pacer.away()) {
                engine.input.release_all();
                away = SceneHold(engine);
            } else {
                away.release();
                renderer->forget_shown(); // a surface may be made anew on the way back
            }
            sound_follows_hold(engine, sound);
        } else if (auto action = desktop_action(e)) {
            if (*action == DesktopAction::toggle_fullscreen) {
                toggle_full_screen(window.get(), engine.prefs);
            } else if (auto said = change_sound(sound_settings, *action)) {
                sound.set_levels(sound_settings.levels());
                notice = {*said, seconds_now() + Notice::shown_for};
            }
        } else {
            input.handle(e, engine.input);
        }
    };

    double game_time = 0;
    bool presented = false, complete = false;
    // One turn of the loop; false once the run is over.
    auto frame = [&] {
        if (engine.quit_requested()) return false;
        SDL_Event e;
        while (SDL_PollEvent(&e))
            handle(e);
        if (engine.quit_requested()) return false;
        if (pacer.away()) {
            // Nothing runs; the picture stays as it was until the window comes back. The
            // browser calls again at its next frame, and a page must not wait.
            if (kBrowserDrivesFrames) return true;
            if (SDL_WaitEventTimeout(&e, kAwayWaitMs)) handle(e);
            return true;
        }
        const double start = seconds_now();
        const double dt = pacer.frame(start);
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(sdl.get(), &w, &h);
        if (w > 0 && h > 0) engine.set_screen_size(w, h);

        engine.step(static_cast<float>(dt));
        sound_follows_hold(engine, sound);
        game_time += dt;
        if (options.max_seconds && game_time >= *options.max_seconds) {
            engine.quit();
            return false;
        }
        SDL_ShowCursor(engine.input.cursor_visible ? SDL_ENABLE : SDL_DISABLE);
        auto* ui = engine.service<UiLayer>();
        cursor.show_hand(ui && ui->pressable_at(engine.input.pointer()));
        // A picture that has not changed is neither drawn nor presented again.
        const bool drawn = renderer->draw_changes(engine, notice.at(seconds_now()));
        if (drawn) SDL_RenderPresent(sdl.get());
        // Said once each, so that the times to the first picture, and to the first with every
        // image of it, can be told from outside.
        if (drawn && !presented) log::info("window: first frame presented");
        if (drawn && !complete && renderer->complete()) {
            log::info("window: first complete frame presented");
            pacer.count_from_here();
        }
        presented = presented || drawn;
        complete = complete || (drawn && renderer->complete());

        // The loop keeps its own pace, a present that waits for the display too: a display
        // of another rate, or one that only seems to wait (a virtual one), would set it.
        if (!kBrowserDrivesFrames) wait_seconds(pacer.until_next_frame(seconds_now()));
        return !engine.quit_requested();
    };
    const int status = driver ? (*driver)(frame) : [&] {
        while (frame()) {
        }
        return 0;
    }();
    say_pace(pacer);
    return status;
}

} // namespace eng
