#pragma once
// The command line of the game binary.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace eng {

/// The highest scene index the command line and scenarios take.
inline constexpr int kMaxSceneIndex = 1000;
/// The longest run --max-seconds takes (in seconds of game time).
inline constexpr double kMaxRunSeconds = 1e6;

struct Options {
    bool headless = false;
    int fps = 60;
    std::uint32_t seed = 5489u;
    int scene = 0;
    std::string prefs;
    std::string log;
    std::string scenario;
    bool autoplay = false;
    /// What the autoplay plays towards, read by the game's driver ("" for its default).
    std::string autoplay_goal;
    /// How many times in a row the autoplay plays the mission (one process, for leak checks).
    int autoplay_passes = 1;
    std::optional<double> max_seconds;
    /// Behaviour of the local ad network: "fill", "nofill" or "slow".
    std::string ads = "fill";
    /// Folder with scenes/, sprites/ and sounds/ ("" for the built-in one).
    std::string assets;
    /// Headless runs write the scene snapshot every this many frames (0: never) into
    /// dump_dir, as frame-<number>.json.
    int dump_every = 0;
    std::string dump_dir;
};

struct ParsedOptions {
    Options options;
    /// Empty when the arguments were good.
    std::string error;
    bool help = false;
};

ParsedOptions parse_options(const std::vector<std::string>& args);
/// The usage lines, for the program called `program`.
std::string usage(const std::string& program);

} // namespace eng
