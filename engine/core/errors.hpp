#pragma once
// A missing required object or component ends the current callback: it throws StepAbort,
// which the engine catches at the callback boundary and logs as an error. The game goes on.

#include <stdexcept>
#include <string>

namespace eng {

struct StepAbort : std::runtime_error {
    using std::runtime_error::runtime_error;
};

[[noreturn]] inline void abort_step(const std::string& why) {
    throw StepAbort(why);
}

namespace detail {
/// Log what ended a callback (kept out of line, so that this header needs no log).
void log_step_abort(const StepAbort& e);
void log_callback_failure(const std::exception& e);
} // namespace detail

/// Runs one engine callback; a StepAbort inside it is logged and ends only that callback.
template <class F>
void guarded(F&& callback) noexcept {
    try {
        callback();
    } catch (const StepAbort& e) {
        detail::log_step_abort(e);
    } catch (const std::exception& e) {
        detail::log_callback_failure(e);
    }
}

} // namespace eng
