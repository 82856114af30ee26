/*
 * Builds a real engine and platform on a temporary preferences file, then lets tests advance them
 * by fixed time steps and read the result. Frames pass through step(), whether a test asks for
 * them directly, by time, by condition or by scenario text. The engine does not exist until
 * start() or start_file(), so the stepping and reading helpers must come after one of them.
 * Alongside, a lookup watch compares what scripts ask for by name with what their contracts
 * declare.
 */
#include "game_support.hpp"
#include "engine/audio/audio_source.hpp"

#include "engine/core/log.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/scene_check.hpp"
#include "engine/render/press_point.hpp"
#include "engine/runner/engine_types.hpp"
#include "engine/runner/snapshot.hpp"
#include "game/register.hpp"
#include "game/shell/scene_routines.hpp"

#include <cmath>
#include <fstream>
#include <unistd.h>

namespace test {

// Goes by the tag at the start of a line, so a message that merely mentions an error further in is
// left out. The lines keep their order, and comparing the result with an empty list prints the
// offending ones.
std::vector<std::string> warnings_and_errors(const LogCapture& log) {
    std::vector<std::string> out;
    for (const std::string& line : log.lines())
        if (line.starts_with("[warning]") || line.starts_with("[error]")) out.push_back(line);
    return out;
}

StrictLookups::StrictLookups() {
    eng::LookupWatch watch;
    // Only the scripts, as frames run them: a test may read what it likes between frames.
    auto scripts_run = [] { return eng::has_engine() && eng::current_engine().in_frame(); };
    watch.object = [scripts_run](std::string_view name) {
        // An empty result from contract_reaches means that no contract names the object.
        if (!scripts_run() || !eng::contract_reaches(eng::current_engine(), name).empty()) return;
        ADD_FAILURE() << "a script reaches \"" << name
                      << "\" by name, and no contract of the scene's scripts declares it";
    };
    watch.component = [scripts_run](const eng::GameObject& object,
                                    const std::type_info& component) {
        // What a script added at run time is not the scene's to hold.
        bool from_file = false;
        // Compares exact dynamic types, so a component from the scene file counts only when it is
        // of the very type asked for.
        for (eng::Component* c : object.components())
            from_file |= c->from_scene_file() && typeid(*c) == component;
        if (!scripts_run() || !from_file) return;
        // A script may also declare components that sit beside it on its own object; such a
        // declaration is enough, whatever the object is called.
        for (eng::Component* c : object.components())
            if (auto* b = c->as<eng::Behaviour>(); b && b->has_type())
                for (const eng::CarriedType& t : b->type().beside())
                    if (t.type == component) return;
        const auto reaches = eng::contract_reaches(eng::current_engine(), object.name);
        for (const eng::Reach* r : reaches)
            for (const eng::CarriedType& t : r->carries)
                if (t.type == component) return;
        // An object reached through a field or as a child has no name in any contract.
        if (reaches.empty()) return;
        ADD_FAILURE() << "a script requires a " << eng::describe_type(component) << " of \""
                      << object.name << "\", and no contract that reaches it declares one";
    };
    eng::set_lookup_watch(std::move(watch));
}

StrictLookups::~StrictLookups() {
    // The watch is set through a free function and would outlive this object, so an empty one
    // takes its place.
    eng::set_lookup_watch({});
}

void StrictLookups::allow_any() {
    // Lookups stay unchecked for the rest of this object's life; the destructor then merely clears
    // the watch again.
    eng::set_lookup_watch({});
}

// temp_ is taken from temp_dir_, which must therefore stay declared before it. The statics are
// reset because tests in one process share them.
GameTest::GameTest()
    : temp_(temp_dir_.path()) {
    eng::log::set_echo(false);
    eng::register_engine_types();
    game::register_types();
    eng::registry().reset_statics();
}

GameTest::~GameTest() {
    // The platform was built on a reference to the engine, so it goes first. Both go while the
    // temporary directory and the lookup watch still exist.
    platform_.reset();
    engine_.reset();
}

void GameTest::given_prefs(const std::string& text) {
    // Each call replaces the whole file, and the stream closes at the end of the statement, so the
    // text is on disk before start() runs.
    std::ofstream(temp_ / "prefs.txt") << text;
}

void GameTest::start(int index) {
    create_engine();
    engine_->load_scene_now(index);
}

void GameTest::start_file(const std::string& test_file) {
    create_engine();
    engine_->load_scene_file(std::string(LC_TEST_DIR) + "/" + test_file, 0);
}

void GameTest::create_engine() {
    if (engine_) {
        // A second start in one test: the process starts anew, keeping the stored
        // preferences.
        platform_.reset();
        engine_.reset();
        // Reset after the old engine is gone, so nothing its teardown writes to the statics
        // reaches the new run.
        eng::registry().reset_statics();
    }
    eng::EngineConfig config;
    config.assets = std::filesystem::path(LC_SOURCE_DIR) / "assets";
    config.prefs_path = (temp_ / "prefs.txt").string();
    // A fixed seed keeps the engine's random choices the same from run to run.
    config.seed = 7;
    engine_ = std::make_unique<eng::Engine>(config);
    platform_ = std::make_unique<eng::Platform>(*engine_, eng::PlatformOptions{.ads = ads_mode});
    platform_->count_launch(); // as a start of the game does
}

void GameTest::play(const std::string& scenario) {
    eng::ScenarioParse parsed = eng::parse_scenario_text(scenario, "scenario");
    // A failed assertion here leaves play() but not the calling test, which carries on with its
    // next line.
    ASSERT_EQ(parsed.error, "");
    eng::ScenarioHooks hooks;
    hooks.frame = [this] { step(); };
    hooks.press_point = [](eng::GameObject& o) { return eng::press_point(o); };
    hooks.shot = [this](const std::string& path) { return shooter_.write(*engine_, path); };
    // The scenario counts its waits in frames of this test's frame rate.
    int fps = static_cast<int>(std::lround(1 / dt));
    // fps is rounded because 1 / dt may land a hair below 60, and plain truncation would then give
    // 59.
    eng::ScenarioResult r = eng::run_scenario(*engine_, parsed.scenario, fps, hooks);
    ASSERT_TRUE(r.ok) << r.reason;
}

void GameTest::step(int frames) {
    for (int i = 0; i < frames; ++i)
        engine_->step(dt);
}

void GameTest::run_until(const std::function<bool()>& done, const std::string& what,
                         float max_seconds) {
    // With the defaults this allows 10 s * 60 = 600 frames. The condition is tested once more
    // after the last of them, before the failure is reported.
    for (long frames = std::lround(max_seconds / dt); !done(); --frames) {
        if (frames <= 0) {
            ADD_FAILURE() << "not within " << max_seconds << " s: " << what;
            return;
        }
        step();
    }
}

void GameTest::run_for(float seconds) {
    // Rounds to the nearest frame: 0.45 s is 27 frames at 60 a second, and less than half a frame
    // runs none.
    step(static_cast<int>(std::lround(seconds / dt)));
}

eng::Json GameTest::snapshot() const {
    return eng::snapshot(*engine_);
}

eng::Json GameTest::object(const std::string& path) const {
    std::string paths;
    const eng::Json snap = snapshot();
    for (auto& o : snap["objects"]) {
        // Returns a copy, which later frames do not change. The paths gathered on the way serve
        // the failure message alone.
        if (o["path"] == path) return o;
        paths += " " + o["path"].get<std::string>();
    }
    ADD_FAILURE() << "no object at " << path << "; there are:" << paths;
    return eng::Json::object();
}

int GameTest::count_named(const std::string& name) const {
    int n = 0;
    for (eng::GameObject* o : engine_->all_objects())
        if (o->name == name && !o->destroy_requested()) ++n;
    return n;
}

int GameTest::voices_played(const std::string& base, int count) const {
    int n = 0;
    // Sources are numbered from 1, and find() throws if one of them is missing.
    for (int m = 1; m <= count; ++m)
        n += static_cast<int>(
            find(base + std::to_string(m)).require<eng::AudioSource>().play_count());
    return n;
}

int GameTest::cheers() const {
    return voices_played("Front", game::kCheerFrontVoices);
}

int GameTest::cheer_task_voices() const {
    return voices_played("Task", game::kCheerTaskVoices);
}

eng::GameObject& GameTest::find(const std::string& name) const {
    eng::GameObject* o = engine_->find(name);
    // Throwing ends the test with the name in the message; where absence is a valid answer, ask
    // the engine's own find().
    if (!o) throw std::runtime_error("no object named " + name);
    return *o;
}

} // namespace test
