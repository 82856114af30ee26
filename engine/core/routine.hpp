#pragma once
// Timed routines: C++20 coroutines owned by a behaviour.
//
//   eng::Routine Blink() { while (true) { co_await eng::wait_seconds(0.2f); ... } }
//   start_routine(Blink());
//
// A wait resumes on the first frame whose time is at or after the wake time, and never in
// the frame that started it.

#include "engine/core/coroutine.hpp"

#include <cstdint>
#include <exception>

namespace eng {

class Routine {
  public:
    struct promise_type {
        double wake_time = 0;
        std::int64_t wake_frame = 0;
        bool stopped = false;
        std::exception_ptr error;

        Routine get_return_object() {
            return Routine(coro::coroutine_handle<promise_type>::from_promise(*this));
        }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h)
        : handle_(h) {}
    Routine(Routine&& o) noexcept
        : handle_(o.handle_) {
        o.handle_ = {};
    }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool done() const { return !handle_ || handle_.done() || handle_.promise().stopped; }
    /// Due to run in the frame `frame` at time `now`.
    bool due(std::int64_t frame, double now) const;
    /// Runs until the next wait; logs a failure inside it (the routine then ends).
    void resume();
    void stop() {
        if (handle_) handle_.promise().stopped = true;
    }

  private:
    Handle handle_;
};

struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

/// Waits `seconds` of game time (at least until the next frame).
inline WaitSeconds wait_seconds(float seconds) {
    return {seconds};
}
/// Waits until the next frame.
inline WaitSeconds wait_frame() {
    return {0};
}

} // namespace eng
