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
    std::optional<double> max_seconds;
    /// Behaviour of the local ad network: "fill", "nofill" or "slow".
    std::string ads = "fill";
    /// Folder with scenes/, sprites/ and sounds/ ("" for the built-in one).
    std::string assets;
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
