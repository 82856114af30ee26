#include "engine/runner/options.hpp"

#include "engine/core/number_text.hpp"
#include "engine/core/prefs.hpp"

#include <charconv>
#include <cmath>

namespace eng {

std::string usage(const std::string& program) {
    const std::string indent(program.size() + 8, ' ');
    return "usage: " + program + " [--headless] [--fps N] [--seed N] [--scene N] [--prefs PATH]\n" +
           indent + "[--log PATH] [--scenario PATH] [--autoplay] [--max-seconds S]\n" + indent +
           "[--autoplay-goal GOAL] [--autoplay-passes N] [--ads fill|nofill|slow]\n" + indent +
           "[--assets DIR] [--dump-every FRAMES --dump-dir DIR]\n";
}

ParsedOptions parse_options(const std::vector<std::string>& args) {
    ParsedOptions out;
    Options& o = out.options;
    bool passes_given = false;
    auto fail = [&](std::string why) {
        out.error = std::move(why);
        return out;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&]() -> const std::string* {
            return i + 1 < args.size() ? &args[++i] : nullptr;
        };
        auto whole = [&](int lo, int hi, int& target) -> bool {
            const std::string* v = value();
            if (!v) return false;
            auto n = parse_int(*v);
            if (!n || *n < lo || *n > hi) return false;
            target = *n;
            return true;
        };
        if (a == "--headless")
            o.headless = true;
        else if (a == "--autoplay")
            o.autoplay = true;
        else if (a == "--help" || a == "-h")
            out.help = true;
        else if (a == "--fps") {
            if (!whole(1, 1000, o.fps)) return fail("--fps takes a whole number from 1 to 1000");
        } else if (a == "--seed") {
            const std::string* v = value();
            std::uint32_t seed = 0;
            if (!v || std::from_chars(v->data(), v->data() + v->size(), seed).ec != std::errc() ||
                std::to_string(seed) != *v)
                return fail("--seed takes a whole number from 0 to 4294967295");
            o.seed = seed;
        } else if (a == "--scene") {
            if (!whole(0, kMaxSceneIndex, o.scene))
                return fail("--scene takes a scene index from 0 to " +
                            std::to_string(kMaxSceneIndex));
        } else if (a == "--max-seconds") {
            const std::string* v = value();
            auto s = v ? parse_double(*v) : std::nullopt;
            if (!s || *s < 0 || *s > kMaxRunSeconds)
                return fail("--max-seconds takes a number of seconds from 0 to 1000000");
            o.max_seconds = *s;
        } else if (a == "--dump-every") {
            if (!whole(1, 1000000000, o.dump_every))
                return fail("--dump-every takes a whole number of frames from 1 to 1000000000");
        } else if (a == "--autoplay-passes") {
            if (!whole(1, 1000, o.autoplay_passes))
                return fail("--autoplay-passes takes a whole number from 1 to 1000");
            passes_given = true;
        } else if (a == "--prefs" || a == "--log" || a == "--scenario" || a == "--assets" ||
                   a == "--ads" || a == "--autoplay-goal" || a == "--dump-dir") {
            const std::string* v = value();
            if (!v || v->empty()) return fail(a + " takes a value");
            if (a == "--prefs") o.prefs = *v;
            if (a == "--log") o.log = *v;
            if (a == "--scenario") o.scenario = *v;
            if (a == "--assets") o.assets = *v;
            if (a == "--autoplay-goal") o.autoplay_goal = *v;
            if (a == "--dump-dir") o.dump_dir = *v;
            if (a == "--ads") {
                if (*v != "fill" && *v != "nofill" && *v != "slow")
                    return fail("--ads takes fill, nofill or slow");
                o.ads = *v;
            }
        } else {
            return fail("unknown argument: " + a);
        }
    }
    // Two players at once would fight over the pointer.
    if (o.autoplay && !o.scenario.empty())
        return fail("--autoplay and --scenario exclude each other");
    if (!o.autoplay_goal.empty() && !o.autoplay)
        return fail("--autoplay-goal goes with --autoplay");
    if (passes_given && !o.autoplay) return fail("--autoplay-passes goes with --autoplay");
    if ((o.dump_every > 0) != !o.dump_dir.empty())
        return fail("--dump-every and --dump-dir go together");
    return out;
}

} // namespace eng
