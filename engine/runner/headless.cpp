/*
 * Runs the game without a window by stepping the engine with a fixed time step. One `frame`
 * closure does the stepping for the scenario, the driver and the plain loop alike, so the frame
 * count, the time limit and the snapshots carry on across them. The first snapshot error ends the
 * run and decides the exit status.
 */
#include "engine/runner/headless.hpp"

#include "engine/backend/offscreen_shot.hpp"
#include "engine/core/engine.hpp"
#include "engine/render/press_point.hpp"
#include "engine/runner/options.hpp"
#include "engine/runner/scenario.hpp"
#include "engine/runner/snapshot.hpp"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>

namespace eng {
namespace {

/// Writes the snapshot every `every` frames into `dir`, so two runs can be compared.
class SnapshotDumps {
  public:
    SnapshotDumps(int every, std::filesystem::path dir)
        : every_(every)
        , dir_(std::move(dir)) {}
    /// Empty on success, else why the snapshot could not be written.
    std::string after_frame(const Engine& engine, long long frame) const {
        // Frames are counted from 1, so `every` = 10 writes after frames 10, 20 and 30, and 0
        // turns the dumps off.
        if (every_ <= 0 || frame % every_ != 0) return "";
        char name[32];
        // The zeros keep the names in frame order when sorted as text: frame 120 becomes
        // frame-00000120.json.
        std::snprintf(name, sizeof name, "frame-%08lld.json", frame);
        const std::filesystem::path file = dir_ / name;
        std::ofstream out(file);
        out << snapshot_text(engine);
        return out ? "" : "cannot write " + file.string();
    }

  private:
    int every_;
    std::filesystem::path dir_;
};

} // namespace

int run_headless(Engine& engine, const Options& options, const Scenario* scenario,
                 const Driver* driver, const std::string& program) {
    const float dt = 1.0f / static_cast<float>(options.fps);
    // 2.5 seconds at 60 frames a second give 150 frames; -1 stands for no limit.
    const long long max_frames =
        options.max_seconds ? std::llround(*options.max_seconds * options.fps) : -1;
    if (options.dump_every > 0) {
        // The error code is not looked at here: a folder that could not be made shows up as a
        // failed write of the first snapshot.
        std::error_code ec;
        std::filesystem::create_directories(options.dump_dir, ec);
    }
    const SnapshotDumps dumps(options.dump_every, options.dump_dir);
    std::string dump_error;
    long long frames = 0;
    bool over = false;
    // False comes back already from the frame that ends the run, and a call after that steps
    // nothing. Asking the engine to quit as well lets code that looks only at the engine see the
    // end.
    auto frame = [&] {
        if (over || engine.quit_requested()) return false;
        engine.step(dt);
        ++frames;
        if (dump_error.empty()) dump_error = dumps.after_frame(engine, frames);
        if (!dump_error.empty() || (max_frames >= 0 && frames >= max_frames)) {
            over = true;
            engine.quit();
        }
        return !over && !engine.quit_requested();
    };
    int status = 0;
    if (scenario) {
        ScenarioHooks hooks;
        hooks.frame = [&] { frame(); };
        hooks.press_point = [](GameObject& o) { return press_point(o); };
        OffscreenShooter shooter;
        hooks.shot = [&](const std::string& path) { return shooter.write(engine, path); };
        ScenarioResult r = run_scenario(engine, *scenario, options.fps, hooks);
        if (!r.ok) {
            std::cerr << "scenario failed: " << r.reason << "\n";
            status = 1;
        }
    }
    // A driver plays on from where a scenario left the game: a scene can still be finished
    // after whatever input came before.
    if (driver && status == 0) {
        // Reached only when no scenario ran or it passed, so a failed scenario keeps its status of
        // 1.
        status = (*driver)(frame);
    } else if (!driver && !scenario) {
        while (frame()) {
        }
    }
    // Comes last so that a failed snapshot gives 2 whatever the scenario or the driver returned.
    if (!dump_error.empty()) {
        std::cerr << program << ": " << dump_error << "\n";
        return 2;
    }
    return status;
}

} // namespace eng
