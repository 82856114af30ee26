#pragma once
// The command line of the game binary, read as getopt_long reads one: long options with their
// value as the next argument or after "=", an unambiguous abbreviation of a name, "--" ending
// the options. Every option is a row of one table (options.cpp), which also gives --help.

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

/// The highest scene index the command line and scenarios take.
inline constexpr int kMaxSceneIndex = 1000;
/// The frame rates --fps takes: the whole mission plays from 13 to 510 frames a second (some
/// tweens' speeds are multiples of the frame's duration), these leave a margin.
inline constexpr int kMinFps = 15;
inline constexpr int kMaxFps = 480;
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
    /// Every log line on standard error, not only warnings and errors.
    bool verbose = false;
    /// Check every scene file against its scripts' contracts and exit.
    bool check = false;
};

/// One option of the table.
struct OptionSpec {
    /// The long name, without its dashes.
    std::string_view name;
    /// The name of its value in --help ("N", "PATH"); empty for a switch, which takes none.
    std::string_view value;
    /// Its line in --help.
    std::string_view help;
    /// Sets the option from its value ("" for a switch); returns why the value is refused,
    /// or "" when it is taken.
    std::string (*apply)(Options& options, const std::string& value);
};

/// Every option, in the order --help lists them.
const std::vector<OptionSpec>& option_table();

struct ParsedOptions {
    Options options;
    /// Empty when the arguments were good; else one line saying what is wrong.
    std::string error;
    bool help = false;
    bool version = false;
    /// The long names of the options given.
    std::set<std::string_view> given;
};

ParsedOptions parse_options(const std::vector<std::string>& args);
/// The --help text, for the program called `program`: a line for each option.
std::string usage(const std::string& program);

} // namespace eng
