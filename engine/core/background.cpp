/*
 * Sizes split work by the core count, at least 1, since hardware_concurrency may return 0.
 */
#include "engine/core/background.hpp"

#include <algorithm>
#include <thread>

namespace eng {

int worker_threads() {
    if constexpr (!kHasThreads) return 1;
    return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

} // namespace eng
