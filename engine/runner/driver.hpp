#pragma once
// A player that drives a whole run by input, as --autoplay does, in place of a person or a
// scenario. The backend gives it the frame step; it runs the frames itself.

#include <functional>

namespace eng {

/// Runs one frame; false once the run is over (the game quit or --max-seconds passed), and
/// then it runs none.
using FrameStep = std::function<bool()>;
/// Plays through `frame` and returns the exit status.
using Driver = std::function<int(const FrameStep& frame)>;

} // namespace eng
