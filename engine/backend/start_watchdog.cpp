#include "engine/backend/start_watchdog.hpp"

#include "engine/core/log.hpp"
#include "engine/core/worker_threads.hpp"

#include <chrono>
#include <cstdlib>
#include <iostream>

namespace eng {

StartWatchdog::StartWatchdog(std::string program, std::string what, double seconds) {
    // A page has no thread to watch from, and a stuck start there is the browser's to end.
    if constexpr (!kHasThreads) return;
    thread_ = std::thread([this, program = std::move(program), what = std::move(what), seconds] {
        std::unique_lock lock(mutex_);
        if (changed_.wait_for(lock, std::chrono::duration<double>(seconds), [&] { return done_; }))
            return;
        // The main thread is stuck inside a library: nothing can unwind it.
        const std::string said =
            what + " after " + std::to_string(static_cast<int>(seconds)) + " s; the game gives up";
        log::error(said);
        std::cerr << program << ": " << said << "\n" << std::flush;
        std::_Exit(2);
    });
}

StartWatchdog::~StartWatchdog() {
    done();
}

void StartWatchdog::done() {
    {
        std::lock_guard lock(mutex_);
        done_ = true;
    }
    changed_.notify_all();
    if (thread_.joinable()) thread_.join();
}

} // namespace eng
