// How many simulated frames per second of wall time the headless engine reaches on a scene
// of 1,000 objects with 200 running tweens.

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/runner/engine_types.hpp"

#include <benchmark/benchmark.h>

namespace {

void HeadlessFrames(benchmark::State& state) {
    eng::log::set_echo(false);
    eng::register_engine_types();
    eng::Engine engine(eng::EngineConfig{});
    const int objects = static_cast<int>(state.range(0));
    const int tweened = static_cast<int>(state.range(1));
    for (int i = 0; i < objects; ++i) {
        // A few levels of hierarchy, as real scenes have.
        eng::GameObject* parent =
            i % 10 == 0 ? nullptr : engine.find("Group" + std::to_string(i / 10));
        eng::GameObject& o =
            engine.create_object((i % 10 == 0 ? "Group" : "Item") + std::to_string(i / 10), parent);
        o.set_local_position({static_cast<float>(i % 17), static_cast<float>(i % 5), 0});
        if (i < tweened)
            engine.tweens.move(o, {.x = 3,
                                   .y = -2,
                                   .time = 1.5f,
                                   .ease = eng::Ease::out_sine,
                                   .loop = eng::Loop::ping_pong});
    }
    for (auto _ : state)
        engine.step(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations());
    state.counters["frames_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

BENCHMARK(HeadlessFrames)->Args({1000, 200})->Unit(benchmark::kMicrosecond);

} // namespace
