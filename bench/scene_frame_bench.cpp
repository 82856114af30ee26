// The cost of one whole headless frame: the idle main menu, and the site clearing with
// everything alive (the busiest frame of the mission).

#include "bench/site_alive.hpp"
#include "engine/core/log.hpp"
#include "engine/runner/engine_types.hpp"
#include "engine/runner/platform.hpp"
#include "game/register.hpp"

#include <benchmark/benchmark.h>

namespace {

constexpr float kFrame = 1.0f / 60.0f;

eng::EngineConfig game_config() {
    eng::log::set_echo(false);
    eng::register_engine_types();
    game::register_types();
    eng::EngineConfig config;
    config.assets = LC_ASSETS;
    return config;
}

void MenuFrame(benchmark::State& state) {
    eng::Engine engine(game_config());
    eng::Platform platform(engine);
    engine.load_scene_now(1);
    for (int i = 0; i < 120; ++i)
        engine.step(kFrame);
    for (auto _ : state)
        engine.step(kFrame);
    state.SetItemsProcessed(state.iterations());
}

void SiteFrame(benchmark::State& state) {
    eng::Engine engine(game_config());
    eng::Platform platform(engine);
    bench::bring_site_alive(engine);
    for (auto _ : state)
        engine.step(kFrame);
    state.SetItemsProcessed(state.iterations());
}

BENCHMARK(MenuFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(SiteFrame)->Unit(benchmark::kMicrosecond);

} // namespace
