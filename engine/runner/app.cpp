#include "engine/runner/app.hpp"

#include "engine/backend/browser_frames.hpp"
#include "engine/backend/session_bus.hpp"
#include "engine/backend/window.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/load_context.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene_check.hpp"
#include "engine/core/worker_threads.hpp"
#include "engine/runner/check_command.hpp"
#include "engine/runner/data_folder.hpp"
#include "engine/runner/engine_types.hpp"
#include "engine/runner/headless.hpp"
#include "engine/runner/platform.hpp"
#include "engine/runner/scenario.hpp"

#include <SDL_filesystem.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>

#if defined(__SANITIZE_ADDRESS__)
// Leaks of the libraries under the game, which the sanitized build must not count as the
// game's, so that its exit status means the game. libdbus keeps its read buffer when it
// fails to start a session bus through dbus-launch (when DBUS_SESSION_BUS_ADDRESS asks for
// autolaunch: and none comes).
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}
#endif

namespace eng {
namespace {

/// The preferences file in the user's data folder, or "" (kept in memory only) when there
/// is no such folder: the game plays on without saving rather than write where it was started.
std::string default_prefs_path(const GameSetup& game) {
    namespace fs = std::filesystem;
    auto base = user_data_folder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    if (!base) {
        log::warning("prefs: neither XDG_DATA_HOME nor HOME names a folder to keep the "
                     "preferences in; the game plays on without saving them");
        return "";
    }
    fs::path dir = *base / game.prefs_folder;
    std::error_code ec;
    fs::create_directories(dir, ec);
    return (dir / "prefs.txt").string();
}

/// The installed assets beside the binary when they are there, else the build tree's (when
/// the binary knows of one).
std::string assets_folder(const GameSetup& game) {
    namespace fs = std::filesystem;
    if (game.installed_assets.empty()) return game.default_assets;
    char* base = SDL_GetBasePath();
    if (!base) return game.default_assets;
    fs::path installed = (fs::path(base) / game.installed_assets).lexically_normal();
    SDL_free(base);
    std::error_code ec;
    const bool there = fs::is_directory(installed / "scenes", ec);
    return there || game.default_assets.empty() ? installed.string() : game.default_assets;
}

/// Builds every scene file once, so that a damaged install is found at start and not when
/// the player reaches its scene. Returns the first error, "" when all are good.
std::string check_every_scene(Engine& engine) {
    std::string error;
    const auto files = scene_file_list(engine.assets(), error);
    if (!error.empty()) return error;
    for (const auto& f : files) {
        try {
            engine.check_scene_file(f.string());
        } catch (const SceneError& e) {
            return e.what();
        }
    }
    return "";
}

/// After the check of every scene file (`damaged`: its first error, or ""), loads the first
/// scene: 0, or the exit status when the game cannot start.
int start_scene(Engine& engine, int scene, const std::string& damaged, const std::string& program) {
    if (!damaged.empty()) {
        std::cerr << program << ": the game's files are damaged: " << damaged << "\n";
        return 2;
    }
    try {
        engine.load_scene_now(scene);
    } catch (const SceneError& e) {
        std::cerr << program << ": " << e.what() << "\n";
        return 2;
    }
    return 0;
}

/// What the game refuses of options that the engine reads as any text.
std::string game_option_error(const Options& o, const GameSetup& game) {
    if (o.autoplay && !game.autoplay) return "--autoplay is not available in this build";
    const auto& goals = game.autoplay_goals;
    if (o.autoplay_goal.empty() ||
        std::find(goals.begin(), goals.end(), o.autoplay_goal) != goals.end())
        return "";
    std::string takes;
    for (std::size_t i = 0; i < goals.size(); ++i)
        takes += (i == 0 ? "" : i + 1 == goals.size() ? " or " : ", ") + goals[i];
    return "--autoplay-goal takes " + (takes.empty() ? std::string("no goal") : takes) + ", not '" +
           o.autoplay_goal + "'";
}

} // namespace

int run_app(int argc, char** argv, const GameSetup& game) {
    std::vector<std::string> args(argv + 1, argv + argc);
    ParsedOptions parsed = parse_options(args);
    if (parsed.error.empty()) parsed.error = game_option_error(parsed.options, game);
    if (!parsed.error.empty()) {
        std::cerr << game.name << ": " << parsed.error << "\nTry '" << game.name << " --help'.\n";
        return 2;
    }
    if (parsed.help) {
        std::cout << usage(game.name);
        return 0;
    }
    if (parsed.version) {
        std::cout << game.name << " " << game.version << "\n" << game.notice;
        return 0;
    }
    const Options& o = parsed.options;
    ask_for_no_session_bus_where_none_is_set_up();
    // The terminal shows what needs a look; the log file keeps every line.
    log::set_echo_from(o.verbose ? log::Level::info : log::Level::warning);
    if (!o.log.empty() && !log::set_file(o.log)) {
        std::cerr << game.name << ": cannot write the log file " << o.log << "\n";
        return 2;
    }
    Scenario scenario;
    if (!o.scenario.empty()) {
        ScenarioParse sp = parse_scenario_file(o.scenario);
        if (!sp.error.empty()) {
            std::cerr << game.name << ": " << sp.error << "\n";
            return 2;
        }
        scenario = std::move(sp.scenario);
    }

    register_engine_types();
    if (game.register_types) game.register_types();

    EngineConfig config;
    config.assets = o.assets.empty() ? assets_folder(game) : o.assets;
    // The check plays nothing: it leaves the player's preferences alone.
    config.prefs_path = o.check ? "" : o.prefs.empty() ? default_prefs_path(game) : o.prefs;
    config.seed = o.seed;
    std::optional<Engine> started;
    try {
        started.emplace(config);
    } catch (const PrefsError& e) {
        std::cerr << game.name << ": cannot use the preferences file " << e.what() << "\n";
        return 2;
    }
    Engine& engine = *started;
    Platform platform(engine,
                      {.ads = o.ads, .headless = o.headless || !o.scenario.empty() || o.check});
    if (o.check) return run_check_command(engine, game.name);
    if (game.start) game.start(engine, o);

    Driver autoplay;
    if (o.autoplay)
        autoplay = [&](const FrameStep& frame) { return game.autoplay(engine, o, frame); };
    Driver browser = run_browser_frames;
    const Driver* driver = o.autoplay ? &autoplay : kBrowserDrivesFrames ? &browser : nullptr;
    int status = 0;
    if (o.headless || !o.scenario.empty()) {
        platform.count_launch();
        status = start_scene(engine, o.scene, check_every_scene(engine), game.name);
        if (status == 0)
            status = run_headless(engine, o, o.scenario.empty() ? nullptr : &scenario, driver,
                                  game.name);
    } else {
        // The check builds every scene file, which takes a while: it runs while the window
        // and its renderer start, which touch nothing of the engine but its assets folder
        // until the check is done, and the first scene is loaded after it.
        // So does the count of this launch, a durable write of the preferences file.
        auto counted = start_work([&platform] { platform.count_launch(); });
        auto checked = start_work([&engine] { return check_every_scene(engine); });
        status = run_window(engine, o, game.window, driver, game.name, [&] {
            counted.get();
            return start_scene(engine, o.scene, checked.get(), game.name);
        });
    }
    if (game.stop) game.stop(engine);
    // No later write would store what a failed one kept: one more try, else it is said.
    engine.prefs.store_pending();
    return status;
}

} // namespace eng
