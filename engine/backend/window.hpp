#pragma once
// The window backend: an SDL window showing the letterboxed picture, fed by the mouse or the
// first touch, the back key, the arrows and space, with a steady frame loop.

namespace eng {

class Engine;
struct Options;

/// Runs until the window closes, the game quits or --max-seconds of game time pass.
/// Returns the exit status (2 when the window cannot be opened).
int run_window(Engine& engine, const Options& options);

} // namespace eng
