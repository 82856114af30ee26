/*
 * Turns scenario text into checked commands and then plays them against an engine frame by frame.
 * Parsing tests each line against a table of command shapes and stops at the first bad one, so the
 * playing half can convert arguments without checking them again. Game time passes through the
 * frame hook, with seconds turned into frame counts. Log lines are collected from the moment
 * playing starts and consumed by the waits on them.
 */
#include "engine/runner/scenario.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/number_text.hpp"
#include "engine/render/camera.hpp"
#include "engine/runner/options.hpp"
#include "engine/runner/snapshot.hpp"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>

namespace eng {
namespace {

bool number(const std::string& s, double& out) {
    auto value = parse_double(s);
    if (value) out = *value;
    return value.has_value();
}

// What a numeric argument is, and the values it may take.
enum class Kind { seconds, frames, scene, coordinate };

// A day of game time: longer waits are mistakes (and would overflow the frame count).
constexpr double kMaxSeconds = 86400;
constexpr double kMaxFrames = kMaxSeconds * 1000;
constexpr double kMaxCoordinate = 1e6;

/// Why `text` is not a good value of this kind ("" when it is).
std::string check(Kind kind, const std::string& text) {
    double d = 0;
    // Text that does not parse is refused, and so are infinities and NaN, since NaN fails the
    // comparisons below.
    bool ok = number(text, d);
    switch (kind) {
    case Kind::seconds:
        if (ok && d >= 0 && d <= kMaxSeconds) return "";
        return "a number of seconds from 0 to " + std::to_string(static_cast<long>(kMaxSeconds));
    case Kind::frames:
        if (ok && d >= 0 && d <= kMaxFrames && d == std::floor(d)) return "";
        return "a whole number of frames from 0 to " +
               std::to_string(static_cast<long>(kMaxFrames));
    case Kind::scene:
        if (ok && d >= 0 && d <= kMaxSceneIndex && d == std::floor(d)) return "";
        return "a scene index from 0 to " + std::to_string(kMaxSceneIndex);
    case Kind::coordinate:
        if (ok && std::abs(d) <= kMaxCoordinate) return "";
        return "a coordinate from -1000000 to 1000000";
    }
    return "";
}

// A max_args of -1 means no upper limit. The numbers list covers leading arguments; the seconds of
// hold and until-log stand last after free text, so the parser checks them separately.
struct Shape {
    const char* name;
    int min_args, max_args;
    /// The kinds of the leading numeric arguments.
    std::vector<Kind> numbers;
};
using K = Kind;
const Shape kShapes[] = {
    {"wait", 1, 1, {K::seconds}},
    {"frames", 1, 1, {K::frames}},
    {"until-scene", 1, 2, {K::scene, K::seconds}},
    {"until-log", 1, -1, {}},
    {"down", 2, 2, {K::coordinate, K::coordinate}},
    {"move", 2, 2, {K::coordinate, K::coordinate}},
    {"up", 2, 2, {K::coordinate, K::coordinate}},
    {"tap", 2, 2, {K::coordinate, K::coordinate}},
    {"drag", 5, 5, {K::coordinate, K::coordinate, K::coordinate, K::coordinate, K::seconds}},
    {"press", 1, -1, {}},
    {"hold", 2, -1, {}},
    {"key", 1, 1, {}},
    {"dump", 1, -1, {}},
    {"shot", 1, -1, {}},
};

std::string trim(const std::string& s) {
    auto b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return "";
    auto e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

} // namespace

// A # cuts the rest of its line wherever it stands, even inside a name or path. On an error the
// commands read so far stay in the result, so callers have to look at error first. Text without
// commands is no error here; parse_scenario_file refuses it.
ScenarioParse parse_scenario_text(const std::string& text, const std::string& file) {
    ScenarioParse out;
    out.scenario.file = file;
    std::istringstream in(text);
    std::string raw;
    int line = 0;
    while (std::getline(in, raw)) {
        ++line;
        auto hash = raw.find('#');
        std::string body = trim(hash == std::string::npos ? raw : raw.substr(0, hash));
        if (body.empty()) continue;
        ScenarioCommand c;
        c.line = line;
        std::istringstream words(body);
        words >> c.name;
        // Taken from the line itself, not joined from args, so the spacing inside an object name
        // or path survives.
        c.text = trim(body.substr(c.name.size()));
        for (std::string w; words >> w;)
            c.args.push_back(w);
        auto bad = [&](const std::string& why) {
            out.error = file + " line " + std::to_string(line) + ": " + why;
            return out;
        };
        const Shape* shape = nullptr;
        for (auto& s : kShapes)
            if (c.name == s.name) shape = &s;
        if (!shape) return bad("unknown command \"" + c.name + "\"");
        int n = static_cast<int>(c.args.size());
        if (n < shape->min_args || (shape->max_args >= 0 && n > shape->max_args))
            return bad("wrong number of arguments for " + c.name);
        for (std::size_t i = 0; i < shape->numbers.size() && i < c.args.size(); ++i)
            if (auto why = check(shape->numbers[i], c.args[i]); !why.empty())
                return bad(c.name + " takes " + why + " where it has \"" + c.args[i] + "\"");
        // execute dereferences key_from_name without a test, so an unknown key has to be stopped
        // here.
        if (c.name == "key" && !key_from_name(c.args[0]))
            return bad("unknown key \"" + c.args[0] + "\" (" + key_names() + ")");
        // A lone argument does not count: "until-log 42" waits for the text 42 with the default 60
        // seconds, while "until-log loaded 30" waits for loaded with a time-out of 30.
        double last = 0;
        const bool last_is_number = c.args.size() > 1 && number(c.args.back(), last);
        if (c.name == "hold" && !last_is_number)
            return bad("hold takes a name and a number of seconds");
        // until-log's time-out is optional: a number standing last after some text.
        // hold's seconds always stand last.
        if ((c.name == "until-log" && last_is_number) || c.name == "hold") {
            if (auto why = check(Kind::seconds, c.args.back()); !why.empty())
                return bad(c.name + " takes " + why + " where it has \"" + c.args.back() + "\"");
            // Cuts the seconds off the text, so "hold Door 2 1.5" leaves the name "Door 2". The
            // number stays in args, where execute reads it.
            c.text = trim(c.text.substr(0, c.text.rfind(c.args.back())));
        }
        if ((c.name == "until-log" && last_is_number) ||
            (c.name == "until-scene" && c.args.size() > 1))
            c.timeout = last;
        out.scenario.commands.push_back(std::move(c));
    }
    return out;
}

ScenarioParse parse_scenario_file(const std::string& path) {
    ScenarioParse out;
    std::error_code ec;
    // Some platforms open a folder as a stream and fail only on reading, so it is caught first.
    if (std::filesystem::is_directory(path, ec)) {
        out.error = path + ": is a folder, not a scenario file";
        return out;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        out.error = path + ": cannot be read";
        return out;
    }
    // Read through a buffer of a fixed size: a device in the file's place never ends.
    constexpr std::size_t kMaxBytes = 16 << 20;
    std::string text;
    char buffer[1 << 16];
    // The last, short block makes read fail yet leaves its size in gcount: 70,000 bytes arrive as
    // 65,536, then 4,464, then 0, which ends the loop.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        text.append(buffer, static_cast<std::size_t>(in.gcount()));
        if (text.size() > kMaxBytes) {
            out.error = path + ": is larger than 16 MiB, too large for a scenario";
            return out;
        }
    }
    // A read error ends the loop just as the end of the file does; bad tells them apart.
    if (in.bad()) {
        out.error = path + ": cannot be read";
        return out;
    }
    out = parse_scenario_text(text, path);
    // A scenario without a command would pass without testing anything.
    if (out.error.empty() && out.scenario.commands.empty()) out.error = path + ": has no commands";
    return out;
}

namespace {

// Plays one scenario; it keeps references to the scenario and hooks, which must outlive it. The
// log listener captures this, so the destructor has to remove it.
class Runner {
  public:
    Runner(Engine& e, const Scenario& s, int fps, const ScenarioHooks& h)
        : engine_(e)
        , scenario_(s)
        , fps_(fps)
        , hooks_(h) {
        listener_ = log::add_listener([this](log::Level, std::string_view text) {
            std::lock_guard lock(mutex_);
            lines_.emplace_back(text);
        });
    }
    ~Runner() { log::remove_listener(listener_); }

    // Stops at the first command that fails. A quit seen between commands gives a successful
    // result, even with commands left.
    ScenarioResult run() {
        for (const auto& c : scenario_.commands) {
            if (engine_.quit_requested()) break;
            std::string err = execute(c);
            if (!err.empty())
                return {false, scenario_.file + " line " + std::to_string(c.line) + " (" + c.name +
                                   "): " + err};
        }
        return {};
    }

  private:
    double arg(const ScenarioCommand& c, std::size_t i) const {
        double d = 0;
        number(c.args[i], d);
        return d;
    }

    void frame() { hooks_.frame(); }
    void frames(long n) {
        for (long i = 0; i < n && !engine_.quit_requested(); ++i)
            frame();
    }
    // Rounds to the nearest frame: 0.5 seconds at 15 fps is 7.5 and gives 8, while 0.01 seconds at
    // 30 fps gives 0.
    long frames_for(double seconds) const { return std::lround(seconds * fps_); }

    // Without a main camera the world numbers are used as screen ones unchanged.
    Vec2 to_screen(double x, double y) const {
        Vec3 world{static_cast<float>(x), static_cast<float>(y), 0};
        if (Camera* cam = Camera::main()) {
            Vec3 s = cam->world_to_screen(world);
            return {s.x, s.y};
        }
        return {world.x, world.y};
    }

    // Returns an error text and leaves out untouched when the object is missing, inactive or
    // cannot be pressed. Without a press_point hook the object's own position is used.
    std::string pointer_at(const std::string& name, Vec2& out) {
        GameObject* o = engine_.find(name);
        if (!o || !o->active_in_hierarchy()) return "no active object named \"" + name + "\"";
        auto p = hooks_.press_point ? hooks_.press_point(*o) : std::optional<Vec3>(o->position());
        if (!p) return "\"" + name + "\" cannot be pressed";
        out = to_screen(p->x, p->y);
        return "";
    }

    // Tests lines from seen_ on and steps past the match too, so a line is tested at most once in
    // the whole run. Two waits for the same text need two lines, and a line passed over by one
    // wait is lost to the next.
    bool log_seen(const std::string& text) {
        std::lock_guard lock(mutex_);
        for (; seen_ < lines_.size(); ++seen_)
            if (lines_[seen_].find(text) != std::string::npos) {
                ++seen_;
                return true;
            }
        return false;
    }

    std::string execute(const ScenarioCommand& c) {
        const std::string& n = c.name;
        if (n == "wait")
            frames(frames_for(arg(c, 0)));
        else if (n == "frames")
            frames(static_cast<long>(arg(c, 0)));
        else if (n == "until-scene") {
            int target = static_cast<int>(arg(c, 0));
            long max = frames_for(c.timeout);
            // The scene is tested before a frame is run, so a time-out of 0 passes when the scene
            // is already there. The default 60 seconds at 60 fps allow 3600 frames. A quit during
            // the wait is reported as a failure.
            for (long i = 0; engine_.scene_index() != target; ++i) {
                if (i >= max || engine_.quit_requested())
                    return "scene " + std::to_string(target) +
                           " was not loaded in time (scene is " +
                           std::to_string(engine_.scene_index()) + ")";
                frame();
            }
        } else if (n == "until-log") {
            long max = frames_for(c.timeout);
            for (long i = 0; !log_seen(c.text); ++i) {
                if (i >= max || engine_.quit_requested())
                    return "no log line with \"" + c.text + "\" in time";
                frame();
            }
        } else if (n == "down" || n == "move" || n == "up") {
            Vec2 p = to_screen(arg(c, 0), arg(c, 1));
            if (n == "down") engine_.input.pointer_pressed(p);
            if (n == "move") engine_.input.pointer_moved(p);
            if (n == "up") engine_.input.pointer_released(p);
            frame();
        } else if (n == "tap") {
            Vec2 p = to_screen(arg(c, 0), arg(c, 1));
            engine_.input.pointer_pressed(p);
            frame();
            engine_.input.pointer_released(p);
            frame();
        } else if (n == "drag") {
            Vec2 a = to_screen(arg(c, 0), arg(c, 1)), b = to_screen(arg(c, 2), arg(c, 3));
            // At least one step, so 0 seconds does not divide by zero. Half a second at 60 fps
            // gives 30 steps; t ends at 1, which brings the last move to b.
            long steps = std::max(1L, frames_for(arg(c, 4)));
            engine_.input.pointer_pressed(a);
            frame();
            for (long i = 1; i <= steps; ++i) {
                float t = static_cast<float>(i) / static_cast<float>(steps);
                engine_.input.pointer_moved(a + (b - a) * t);
                frame();
            }
            engine_.input.pointer_released(b);
            frame();
        } else if (n == "press" || n == "hold") {
            Vec2 p;
            if (auto err = pointer_at(c.text, p); !err.empty()) return err;
            engine_.input.pointer_pressed(p);
            frame();
            // These frames come on top of the one after the press: 1 second at 60 fps holds for
            // 61.
            if (n == "hold") frames(frames_for(arg(c, c.args.size() - 1)));
            engine_.input.pointer_released(p);
            frame();
        } else if (n == "key") {
            Key k = *key_from_name(c.args[0]);
            engine_.input.key_pressed(k);
            frame();
            engine_.input.key_released(k);
        } else if (n == "dump") {
            std::ofstream out(c.text);
            if (!out) return "cannot write " + c.text;
            out << snapshot_text(engine_);
        } else if (n == "shot") {
            if (!hooks_.shot) return "this run has no renderer for shot";
            return hooks_.shot(c.text);
        }
        return "";
    }

    Engine& engine_;
    const Scenario& scenario_;
    int fps_;
    const ScenarioHooks& hooks_;
    int listener_ = 0;
    std::mutex mutex_;
    std::vector<std::string> lines_;
    std::size_t seen_ = 0;
};

} // namespace

// fps has to match the frame duration of hooks.frame, or waits in seconds run too long or too
// short. hooks.frame must be set, while press_point and shot may be empty.
ScenarioResult run_scenario(Engine& engine, const Scenario& scenario, int fps,
                            const ScenarioHooks& hooks) {
    Runner r(engine, scenario, fps, hooks);
    return r.run();
}

} // namespace eng
