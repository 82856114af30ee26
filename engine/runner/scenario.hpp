#pragma once
// Scenario files: one command a line that drives a headless run like a player would.
// Coordinates are world units of the main camera.

#include "engine/core/math.hpp"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace eng {

class Engine;
class GameObject;

struct ScenarioCommand {
    int line = 0;
    std::string name;
    std::vector<std::string> args;
    /// The text argument: until-log's text, the NAME of press and hold, a PATH.
    std::string text;
    /// Seconds of game time before until-scene and until-log fail.
    double timeout = 60;
};

struct Scenario {
    std::string file;
    std::vector<ScenarioCommand> commands;
};

/// Reads a scenario; the error names the file and line of the first bad command.
struct ScenarioParse {
    Scenario scenario;
    std::string error;
};
ScenarioParse parse_scenario_file(const std::string& path);
ScenarioParse parse_scenario_text(const std::string& text, const std::string& file);

/// What a scenario needs of the platform beyond the engine.
struct ScenarioHooks {
    /// Runs one frame of the game (the runner's frame step, with its frame duration).
    std::function<void()> frame;
    /// The world point at the centre of a UI element or object, if it can be pressed.
    std::function<std::optional<Vec3>(GameObject&)> press_point;
    /// Writes a PNG of the current frame; returns an error text, empty on success.
    std::function<std::string(const std::string& path)> shot;
};

struct ScenarioResult {
    bool ok = true;
    std::string reason;
};

/// Runs every command. Stops early without failing when the game quits.
ScenarioResult run_scenario(Engine& engine, const Scenario& scenario, int fps,
                            const ScenarioHooks& hooks);

} // namespace eng
