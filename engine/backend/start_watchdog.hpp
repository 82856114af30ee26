#pragma once
// A start that blocks (SDL's video start waiting on a system service, say) must not leave a
// window that never comes and a process that never ends: past its time the watchdog says so
// and ends the process with exit status 2.

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace eng {

class StartWatchdog {
  public:
    /// Watches from now until done() or the end of the object, on a thread of its own; past
    /// `seconds` it says `what` ("the video system is still starting") and ends the process.
    StartWatchdog(std::string program, std::string what, double seconds);
    ~StartWatchdog();
    StartWatchdog(const StartWatchdog&) = delete;
    StartWatchdog& operator=(const StartWatchdog&) = delete;

    /// The start is over: the watchdog stops.
    void done();

  private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool done_ = false;
    std::thread thread_;
};

} // namespace eng
