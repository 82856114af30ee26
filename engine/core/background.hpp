#pragma once
// Work that runs beside the main loop. Where the platform has threads it runs on a thread of
// its own; the browser build has none (a page on a plain static server gets no shared memory),
// and there the work runs at once on the caller's thread, with the same result.

#include <future>
#include <type_traits>
#include <utility>

namespace eng {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kHasThreads = false;
#else
inline constexpr bool kHasThreads = true;
#endif

/// How many threads work split into parts is worth: the cores, and 1 without threads.
int worker_threads();

/// Runs `work` in the background. The future holds its result (or its exception); like
/// std::async's, it waits for the work when it is dropped unread.
template <class Work>
auto in_background(Work&& work) -> std::future<std::invoke_result_t<std::decay_t<Work>>> {
    if constexpr (kHasThreads) {
        return std::async(std::launch::async, std::forward<Work>(work));
    } else {
        std::packaged_task<std::invoke_result_t<std::decay_t<Work>>()> task(
            std::forward<Work>(work));
        auto result = task.get_future();
        task();
        return result;
    }
}

} // namespace eng
