#include "game_support.hpp"

#include "engine/core/log.hpp"
#include "engine/render/press_point.hpp"
#include "engine/runner/engine_types.hpp"
#include "engine/runner/snapshot.hpp"
#include "game/process_state.hpp"
#include "game/register.hpp"

#include <atomic>
#include <cmath>
#include <fstream>
#include <unistd.h>

namespace test {

GameTest::GameTest() {
    static std::atomic<int> counter{0};
    temp_ = std::filesystem::temp_directory_path() /
            ("lc-game-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(temp_);
    eng::log::set_echo(false);
    eng::register_engine_types();
    game::register_types();
    game::reset_process_state();
}

GameTest::~GameTest() {
    platform_.reset();
    engine_.reset();
    std::error_code ec;
    std::filesystem::remove_all(temp_, ec);
}

void GameTest::given_prefs(const std::string& text) {
    std::ofstream(temp_ / "prefs.txt") << text;
}

void GameTest::start(int index) {
    eng::EngineConfig config;
    config.assets = std::filesystem::path(LC_SOURCE_DIR) / "assets";
    config.prefs_path = (temp_ / "prefs.txt").string();
    config.seed = 7;
    engine_ = std::make_unique<eng::Engine>(config);
    platform_ = std::make_unique<eng::Platform>(*engine_, eng::PlatformOptions{.ads = ads_mode});
    engine_->load_scene_now(index);
}

void GameTest::play(const std::string& scenario) {
    eng::ScenarioParse parsed = eng::parse_scenario_text(scenario, "scenario");
    ASSERT_EQ(parsed.error, "");
    eng::ScenarioHooks hooks;
    hooks.frame = [this] { step(); };
    hooks.press_point = [](eng::GameObject& o) { return eng::press_point(o); };
    hooks.shot = [this](const std::string& path) { return shooter_.write(*engine_, path); };
    // Seconds in the scenario count frames of this test's own rate.
    const int fps = static_cast<int>(std::lround(1 / dt));
    eng::ScenarioResult r = eng::run_scenario(*engine_, parsed.scenario, fps, hooks);
    ASSERT_TRUE(r.ok) << r.reason;
}

void GameTest::step(int frames) {
    for (int i = 0; i < frames; ++i)
        engine_->step(dt);
}

void GameTest::run_for(float seconds) {
    step(static_cast<int>(std::lround(seconds / dt)));
}

eng::Json GameTest::snapshot() const {
    return eng::snapshot(*engine_);
}

eng::Json GameTest::object(const std::string& path) const {
    std::string paths;
    const eng::Json snap = snapshot();
    for (auto& o : snap["objects"]) {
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

eng::GameObject& GameTest::find(const std::string& name) const {
    eng::GameObject* o = engine_->find(name);
    if (!o) throw std::runtime_error("no object named " + name);
    return *o;
}

} // namespace test
