#pragma once
// The browser build's frames: the page calls one frame per animation frame, and the loop never
// blocks or sleeps (a page that waits shows nothing). A hidden tab gets no animation frames.

#include "engine/runner/driver.hpp"

namespace eng {

#ifdef __EMSCRIPTEN__
inline constexpr bool kBrowserDrivesFrames = true;
#else
inline constexpr bool kBrowserDrivesFrames = false;
#endif

/// Hands `frame` to the browser's animation frames until it returns false. It does not return
/// into its caller: the caller's stack stays as it is, for `frame` to use, for the page's life.
int run_browser_frames(const FrameStep& frame);

} // namespace eng
