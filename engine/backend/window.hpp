#pragma once
// The window backend: an SDL window showing the letterboxed picture, fed by the mouse or the
// first touch, the back key, the arrows and space, with a steady frame loop. Its own keys
// (desktop_keys.hpp) switch full screen and set the sound; a hand shows over buttons; while
// the window is away (minimised, without focus) the game stands still and silent.

#include "engine/runner/driver.hpp"

#include <functional>
#include <string>

namespace eng {

class Engine;
struct Options;

struct WindowLook {
    std::string title;
    /// The desktop's name for the program (its desktop entry's id): the window's class, by
    /// which a desktop ties the window to its launcher; "" for SDL's own.
    std::string app_id;
    /// A sprite under the assets (its path without extension) shown as the window's icon;
    /// "" for none.
    std::string icon;
};

/// Runs until the window closes, the game quits or --max-seconds of game time pass, or
/// until the driver (if any) ends. Returns the exit status (2 when the window cannot be
/// opened, said on standard error with the program's name). `before_first_frame` runs once
/// the window can be drawn in, so that the caller's own start-up may overlap the window's
/// (which takes a while); its non-zero status ends the run with it.
int run_window(Engine& engine, const Options& options, const WindowLook& look, const Driver* driver,
               const std::string& program, const std::function<int()>& before_first_frame);

} // namespace eng
