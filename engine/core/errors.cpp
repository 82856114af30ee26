/*
 * Writes the error log entries for exceptions that guarded catches, prefixing those other than
 * StepAbort.
 */
#include "engine/core/errors.hpp"

#include "engine/core/log.hpp"

namespace eng::detail {

void log_step_abort(const StepAbort& e) {
    log::error(e.what());
}

void log_callback_failure(const std::exception& e) {
    log::error(std::string("unexpected failure in a callback: ") + e.what());
}

} // namespace eng::detail
