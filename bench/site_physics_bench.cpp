// The cost of one physics step of the site-clearing scene with everything alive at once.

#include "bench/site_alive.hpp"
#include "engine/core/log.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/runner/engine_types.hpp"
#include "engine/runner/platform.hpp"
#include "game/register.hpp"

#include <benchmark/benchmark.h>

namespace {

// Only fixed_step is timed. The scene is built once before the loop, and each step continues from
// the state the previous one left, so the measured world keeps moving during the run.
void SitePhysicsStep(benchmark::State& state) {
    eng::log::set_echo(false);
    eng::register_engine_types();
    game::register_types();
    eng::EngineConfig config;
    config.assets = LC_ASSETS;
    eng::Engine engine(config);
    // Declared after the engine it is built on, so it is destroyed first.
    eng::Platform platform(engine);
    bench::bring_site_alive(engine);
    auto& physics = *engine.service<eng::PhysicsWorld>();
    for (auto _ : state)
        physics.fixed_step(engine.clock.fixed_delta);
    state.SetItemsProcessed(state.iterations());
}

BENCHMARK(SitePhysicsStep)->Unit(benchmark::kMicrosecond);

} // namespace
