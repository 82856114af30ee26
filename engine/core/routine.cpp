/*
 * Runs coroutines in steps: a wait stores its wake frame and time in the promise, due() compares
 * them with the clock, and resume() continues to the next wait.
 */
#include "engine/core/routine.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/errors.hpp"

namespace eng {

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (handle_) handle_.destroy();
        handle_ = o.handle_;
        o.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

bool Routine::due(std::int64_t frame, double now) const {
    if (done()) return false;
    const auto& p = handle_.promise();
    // The small tolerance keeps rounding in the summed times from delaying a wake by a frame.
    return frame >= p.wake_frame && now + 1e-6 >= p.wake_time;
}

void Routine::resume() {
    if (done()) return;
    // The routine may start others on its behaviour, which moves this Routine: keep the handle.
    Handle h = handle_;
    h.resume();
    if (auto error = h.promise().error) {
        h.promise().error = nullptr;
        guarded([&] { std::rethrow_exception(error); });
    }
}

void WaitSeconds::await_suspend(Routine::Handle h) const noexcept {
    const Clock& clock = current_engine().clock;
    // Even a wait of 0 started in frame 10 resumes in frame 11 at the earliest.
    h.promise().wake_frame = clock.frame + 1;
    h.promise().wake_time = clock.since_start + static_cast<double>(seconds);
}

} // namespace eng
