/*
 * Reads the command line from one table, kTable, which also supplies the help text, so a new row
 * shows up in both. parse_options() finds the row of each argument through find_option(), which
 * accepts unambiguous beginnings of names, and lets the row's reader check and store the value.
 * The names given are collected on the way, and check_together() judges their combinations once
 * the whole line is read. The first mistake ends the parsing with a message in `error`.
 */
#include "engine/runner/options.hpp"

#include "engine/core/number_text.hpp"
#include "engine/core/prefs.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace eng {
namespace {

// Each reader takes an option's value into its field, or returns what the option takes.

std::string whole(const std::string& value, int lo, int hi, int& target) {
    // Both bounds are allowed, and `target` keeps its default when the value is refused.
    auto n = parse_int(value);
    if (!n || *n < lo || *n > hi)
        return "a whole number from " + std::to_string(lo) + " to " + std::to_string(hi);
    target = *n;
    return "";
}

// `what` is the phrase for the error message, such as "a path"; only an empty value is refused.
std::string text(const std::string& value, std::string& target, const char* what) {
    if (value.empty()) return what;
    target = value;
    return "";
}

std::string seed(const std::string& value, std::uint32_t& target) {
    std::uint32_t n = 0;
    auto r = std::from_chars(value.data(), value.data() + value.size(), n);
    // from_chars stops at the first character that is no digit, so the number is written out again
    // and compared: "12x" reads as 12 and "007" as 7, and neither matches its text. 4294967296
    // does not fit and fails through the error code.
    if (r.ec != std::errc() || std::to_string(n) != value)
        return "a whole number from 0 to 4294967295";
    target = n;
    return "";
}

// The field stays unset until the option is given, which the headless run takes as no time limit.
std::string seconds(const std::string& value, std::optional<double>& target) {
    auto s = parse_double(value);
    if (!s || *s < 0 || *s > kMaxRunSeconds) return "a number of seconds from 0 to 1000000";
    target = *s;
    return "";
}

// Each row holds the name, the placeholder of its value, the help text and the reader. An empty
// placeholder marks a switch that takes no value, and a null reader leaves the option to the
// parser. The rows appear in the help in this order. A switch's reader sets its field and returns
// an empty string, meaning no error.
const std::vector<OptionSpec> kTable = {
    {"headless", "", "no window and no sound; the clock is simulated",
     [](Options& o, const std::string&) { return o.headless = true, std::string(); }},
    {"fps", "N", "frames a simulated second, headless (default 60)",
     [](Options& o, const std::string& v) { return whole(v, kMinFps, kMaxFps, o.fps); }},
    {"seed", "N", "seed of the random numbers (default 5489)",
     [](Options& o, const std::string& v) { return seed(v, o.seed); }},
    {"scene", "N", "start at scene N (default 0)",
     [](Options& o, const std::string& v) {
         // Only whether whole() complained matters here; its general message is replaced by one
         // that speaks of scenes.
         return whole(v, 0, kMaxSceneIndex, o.scene).empty()
                    ? std::string()
                    : "a scene index from 0 to " + std::to_string(kMaxSceneIndex);
     }},
    {"prefs", "PATH", "the preferences file (default: in the user's data)",
     [](Options& o, const std::string& v) { return text(v, o.prefs, "a path"); }},
    {"log", "PATH", "also write every log line to PATH",
     [](Options& o, const std::string& v) { return text(v, o.log, "a path"); }},
    {"verbose", "", "every log line on the terminal, not just warnings",
     [](Options& o, const std::string&) { return o.verbose = true, std::string(); }},
    {"scenario", "PATH", "run the input script at PATH, then exit or autoplay",
     [](Options& o, const std::string& v) { return text(v, o.scenario, "a path"); }},
    {"autoplay", "", "play by pointer and keys alone, like a player",
     [](Options& o, const std::string&) { return o.autoplay = true, std::string(); }},
    {"autoplay-goal", "GOAL", "what the autoplay plays towards",
     [](Options& o, const std::string& v) { return text(v, o.autoplay_goal, "a goal"); }},
    {"autoplay-passes", "N", "reach the autoplay's goal N times (default 1)",
     [](Options& o, const std::string& v) { return whole(v, 1, 1000, o.autoplay_passes); }},
    {"max-seconds", "S", "stop after S seconds of game time",
     [](Options& o, const std::string& v) { return seconds(v, o.max_seconds); }},
    {"ads", "MODE", "the local ad network: fill (default), nofill, slow",
     [](Options& o, const std::string& v) {
         // The match is exact, so "Fill" or a shortened "no" is refused.
         if (v != "fill" && v != "nofill" && v != "slow")
             return std::string("fill, nofill or slow");
         o.ads = v;
         return std::string();
     }},
    {"check", "", "check each scene file against its scripts, and exit",
     [](Options& o, const std::string&) { return o.check = true, std::string(); }},
    {"assets", "DIR", "read scenes, sprites, sounds and fonts from DIR",
     [](Options& o, const std::string& v) { return text(v, o.assets, "a folder"); }},
    {"dump-every", "N", "headless: write a snapshot every N frames",
     [](Options& o, const std::string& v) { return whole(v, 1, 1000000000, o.dump_every); }},
    {"dump-dir", "DIR", "where --dump-every writes its snapshots",
     [](Options& o, const std::string& v) { return text(v, o.dump_dir, "a folder"); }},
    // The parser's own: they end the run before it starts.
    {"help", "", "show this help and exit", nullptr},
    {"version", "", "show the name and version and exit", nullptr},
};

/// The row of `name`, or of the one option whose name it begins; otherwise none, and
/// `error` says why (`argument` is what was given).
const OptionSpec* find_option(std::string_view name, const std::string& argument,
                              std::string& error) {
    // An exact name wins at once, which "autoplay" needs because two longer names begin with it.
    // Otherwise "scena" finds scenario alone, while "scen" fits both scene and scenario and is
    // ambiguous. The pointers stay valid because the table is constant and lives as long as the
    // program.
    std::vector<const OptionSpec*> starting;
    for (const OptionSpec& spec : kTable) {
        if (spec.name == name) return &spec;
        if (spec.name.starts_with(name)) starting.push_back(&spec);
    }
    // An empty name, as in "--=x", begins every row, so it is kept out of both cases and reported
    // as unrecognized.
    if (starting.size() == 1 && !name.empty()) return starting.front();
    if (starting.size() > 1 && !name.empty()) {
        error = "option '--" + std::string(name) + "' is ambiguous; possibilities:";
        for (const OptionSpec* spec : starting)
            error += " '--" + std::string(spec->name) + "'";
    } else {
        error = "unrecognized option '" + argument + "'";
    }
    return nullptr;
}

/// The options that need another, or exclude another.
std::string check_together(const ParsedOptions& out) {
    // Goes by what was typed and not by the values, so "--autoplay-passes 1" without --autoplay is
    // refused although 1 is the default.
    auto given = [&](std::string_view name) { return out.given.count(name) > 0; };
    if (given("autoplay-goal") && !given("autoplay")) return "--autoplay-goal goes with --autoplay";
    if (given("autoplay-passes") && !given("autoplay"))
        return "--autoplay-passes goes with --autoplay";
    // Unequal means that exactly one of the two was given.
    if (given("dump-every") != given("dump-dir")) return "--dump-every and --dump-dir go together";
    for (std::string_view playing : {"scenario", "autoplay"})
        if (given("check") && given(playing))
            return "--check plays nothing, so it does not go with --" + std::string(playing);
    return "";
}

} // namespace

const std::vector<OptionSpec>& option_table() {
    return kTable;
}

std::string usage(const std::string& program) {
    // The left column is built in a first pass, since its width must be known before any row can
    // be padded.
    std::vector<std::pair<std::string, std::string_view>> rows;
    std::size_t width = 0;
    for (const OptionSpec& spec : kTable) {
        // The six spaces take the place of "  -h, ", so that the long names line up.
        std::string left =
            spec.name == "help" ? "  -h, --help" : "      --" + std::string(spec.name);
        if (!spec.value.empty()) left += "=" + std::string(spec.value);
        width = std::max(width, left.size());
        rows.emplace_back(std::move(left), spec.help);
    }
    std::string out = "Usage: " + program + " [OPTION]...\n" +
                      "Without options, opens the game's window and plays.\n\n";
    // The longest left part is followed by two spaces and shorter ones by more: at a width of 26,
    // the 12 characters of "  -h, --help" get 16.
    for (const auto& [left, help] : rows)
        out += left + std::string(width + 2 - left.size(), ' ') + std::string(help) + "\n";
    out += "\nExit status: 0 when the run ended normally; 1 when a scenario step failed\n"
           "or timed out, or --check found a fault; 2 for bad arguments or files.\n";
    return out;
}

ParsedOptions parse_options(const std::vector<std::string>& args) {
    ParsedOptions out;
    // Returns a copy of `out` with the options read so far still in it, so a caller has to look at
    // `error` before using them.
    auto fail = [&](std::string why) {
        out.error = std::move(why);
        return out;
    };
    bool options_ended = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // The game takes no operands, so anything that is not an option is one too many.
        if (options_ended || a.size() < 2 || a[0] != '-') return fail("extra operand '" + a + "'");
        // After this any further argument is an extra operand, even one that starts with a dash.
        if (a == "--") {
            options_ended = true;
            continue;
        }
        // Short options may be run together, but h is the only one: "-hh" asks for help and "-hv"
        // fails at the v.
        if (a[1] != '-') {
            for (char c : a.substr(1)) {
                if (c != 'h') return fail(std::string("invalid option -- '") + c + "'");
                out.given.insert("help");
            }
            continue;
        }
        const std::size_t equals = a.find('=');
        // For "--fps=30" the sign is at 5, so three characters are taken. Without a sign, npos - 2
        // is still far beyond the end and substr cuts it to the rest of the text.
        const std::string_view name = std::string_view(a).substr(2, equals - 2);
        std::string error;
        const OptionSpec* spec = find_option(name, a, error);
        if (!spec) return fail(error);
        const std::string shown = "'--" + std::string(spec->name) + "'";
        std::string value;
        if (spec->value.empty()) {
            if (equals != std::string::npos)
                return fail("option " + shown + " doesn't allow an argument");
        } else if (equals != std::string::npos) {
            // Only the first sign splits, so "--log=a=b" gives the path "a=b".
            value = a.substr(equals + 1);
        } else if (i + 1 < args.size()) {
            // The next argument is taken whatever it looks like: "--log --verbose" writes to a
            // file named "--verbose". The increment keeps it from being read again as an option.
            value = args[++i];
        } else {
            return fail("option " + shown + " requires an argument");
        }
        if (spec->apply) {
            // The reader writes straight into the options, so when an option is repeated the last
            // value stays.
            std::string takes = spec->apply(out.options, value);
            if (!takes.empty())
                return fail("--" + std::string(spec->name) + " takes " + takes + ", not " +
                            (value.empty() ? std::string("an empty value") : "'" + value + "'"));
        }
        // The table's full name is stored even when a shortened one was typed, since
        // check_together() looks for full names.
        out.given.insert(spec->name);
    }
    out.help = out.given.count("help") > 0;
    out.version = out.given.count("version") > 0;
    // Help and version skip the check of combinations, so "--help --dump-every 5" still shows the
    // help; a mistake in a single argument has already returned above.
    if (out.help || out.version) return out;
    out.error = check_together(out);
    return out;
}

} // namespace eng
