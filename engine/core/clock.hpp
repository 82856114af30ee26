#pragma once
// The one clock that behaviours, routines and tweens read, and the time of the whole run.

#include <cstdint>

namespace eng {

struct Clock {
    /// Duration of the current frame in seconds.
    float delta = 0;
    /// Length of one physics step in seconds.
    float fixed_delta = 0.02f;
    /// Game time in seconds of the current frame: frame number × frame duration.
    double since_start = 0;
    /// Number of the current frame: the first frame is 1 (0 before any frame ran).
    std::int64_t frame = 0;
    /// Seconds of every frame run so far, also those in which the scene was held (when the
    /// fields above stand still): what the platform's own parts count by.
    double run_time = 0;
};

} // namespace eng
