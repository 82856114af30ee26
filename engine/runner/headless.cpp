#include "engine/runner/headless.hpp"

#include "engine/backend/offscreen_shot.hpp"
#include "engine/core/engine.hpp"
#include "engine/render/press_point.hpp"
#include "engine/runner/options.hpp"
#include "engine/runner/scenario.hpp"

#include <cmath>
#include <iostream>

namespace eng {

int run_headless(Engine& engine, const Options& options, const Scenario* scenario) {
    const float dt = 1.0f / static_cast<float>(options.fps);
    const long long max_frames =
        options.max_seconds ? std::llround(*options.max_seconds * options.fps) : -1;
    long long frames = 0;
    bool time_up = false;
    auto frame = [&] {
        if (time_up) return;
        engine.step(dt);
        if (max_frames >= 0 && ++frames >= max_frames) {
            time_up = true;
            engine.quit();
        }
    };
    if (!scenario) {
        while (!engine.quit_requested())
            frame();
        return 0;
    }
    ScenarioHooks hooks;
    hooks.frame = frame;
    hooks.press_point = [](GameObject& o) { return press_point(o); };
    OffscreenShooter shooter;
    hooks.shot = [&](const std::string& path) { return shooter.write(engine, path); };
    ScenarioResult r = run_scenario(engine, *scenario, options.fps, hooks);
    if (!r.ok) {
        std::cerr << "scenario failed: " << r.reason << "\n";
        return 1;
    }
    return 0;
}

} // namespace eng
