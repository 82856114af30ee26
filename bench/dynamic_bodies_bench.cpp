// The cost of a frame with N small dynamic bodies that fall onto the ground and pile up there:
// the first 5 s after they are let go, when all of them move (scene files take at most 500).

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/runner/engine_types.hpp"
#include "engine/runner/platform.hpp"

#include <benchmark/benchmark.h>

namespace {

void PileOfBodies(benchmark::State& state) {
    eng::log::set_echo(false);
    eng::register_engine_types();
    eng::Engine engine(eng::EngineConfig{});
    eng::Platform platform(engine);
    eng::GameObject& ground = engine.create_object("Ground");
    ground.set_local_position({0, -4.5f, 0});
    ground.add<eng::Collider>().box_size = {200, 1};
    const int bodies = static_cast<int>(state.range(0));
    for (int i = 0; i < bodies; ++i) {
        eng::GameObject& o = engine.create_object("Pebble" + std::to_string(i));
        o.set_local_position({-25 + (i % 100) * 0.5f, -3.8f + (i / 100) * 0.5f, 0});
        o.add<eng::RigidBody>().mass = 0.1f;
        o.add<eng::Collider>().box_size = {0.3f, 0.3f};
    }
    for (auto _ : state)
        engine.step(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations());
}

BENCHMARK(PileOfBodies)
    ->Arg(100)
    ->Arg(250)
    ->Arg(500)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(5000)
    ->Iterations(300)
    ->Unit(benchmark::kMicrosecond);

} // namespace
