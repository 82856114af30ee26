#pragma once
// A missing required object or component ends the current callback: it throws StepAbort,
// which the engine catches at the callback boundary and logs as an error. The game goes on.

#include "engine/core/log.hpp"

#include <stdexcept>
#include <string>

namespace eng {

struct StepAbort : std::runtime_error {
    using std::runtime_error::runtime_error;
};

[[noreturn]] inline void abort_step(const std::string& why) {
    throw StepAbort(why);
}

/// Runs one engine callback; a StepAbort inside it is logged and ends only that callback.
template <class F>
void guarded(F&& callback) noexcept {
    try {
        callback();
    } catch (const StepAbort& e) {
        log::error(e.what());
    } catch (const std::exception& e) {
        log::error(std::string("unexpected failure in a callback: ") + e.what());
    }
}

} // namespace eng
