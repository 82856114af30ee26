#pragma once
// The game binary's main: options, log, engine, first scene, then a headless or window run.

#include "engine/backend/window.hpp"
#include "engine/runner/driver.hpp"
#include "engine/runner/options.hpp"

#include <functional>
#include <string>
#include <vector>

namespace eng {

class Engine;

struct GameSetup {
    /// The program's name, as messages and the usage line give it.
    std::string name = "game";
    /// What --version says after the name: the version, then `notice` (copyright and
    /// licence lines).
    std::string version = "0";
    std::string notice;
    /// The folder under the platform's data folder that keeps the stored preferences.
    std::string prefs_folder = "game";
    /// Folder with the game's scenes/, sprites/ and sounds/ of the build tree (when --assets
    /// is not given and there is no installed copy); "" in a packaged binary.
    std::string default_assets;
    /// Where an installed binary finds them, relative to its own folder
    /// ("../share/<game>"), so that an installed copy runs from anywhere.
    std::string installed_assets;
    /// The window's title and icon.
    WindowLook window;
    /// Registers the game's behaviour types and statics (runs once).
    std::function<void()> register_types;
    /// Runs once the engine exists, before the first scene (services of the game).
    std::function<void(Engine&, const Options&)> start;
    /// Runs after the last frame, while the engine still exists.
    std::function<void(Engine&)> stop;
    /// The game's own player for --autoplay (empty: the build has none): plays the run
    /// through the frame step by input only and returns the exit status.
    std::function<int(Engine&, const Options&, const FrameStep&)> autoplay;
    /// What --autoplay-goal takes (the first is the autoplay's default).
    std::vector<std::string> autoplay_goals;
};

int run_app(int argc, char** argv, const GameSetup& game);

} // namespace eng
