#pragma once
// The headless backend: no window and no audio device; the clock is simulated frame by frame.

namespace eng {

class Engine;
struct Options;
struct Scenario;

/// Runs until the scenario ends (if any), the game quits or --max-seconds is reached.
/// Returns the exit status.
int run_headless(Engine& engine, const Options& options, const Scenario* scenario);

} // namespace eng
