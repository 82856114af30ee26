#pragma once
// The headless backend: no window and no audio device; the clock is simulated frame by frame.

#include "engine/runner/driver.hpp"

#include <string>

namespace eng {

class Engine;
struct Options;
struct Scenario;

/// Runs the scenario, then the driver (each if any; without either, until the game quits or
/// --max-seconds is reached). Returns the exit status; a failure is said on standard error
/// with the program's name.
int run_headless(Engine& engine, const Options& options, const Scenario* scenario,
                 const Driver* driver, const std::string& program);

} // namespace eng
