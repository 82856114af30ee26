// Run under ThreadSanitizer (label "threads"): jobs of the worker pool, its queue and the
// thread that waits for a result.

#include "engine/core/worker_threads.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <sched.h>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

TEST(WorkerThreads, AJobGivesItsResultOrItsError) {
    EXPECT_EQ(eng::start_work([] { return 6 * 7; }).get(), 42);
    auto failing = eng::start_work([]() -> int { throw std::runtime_error("no picture"); });
    EXPECT_THROW(failing.get(), std::runtime_error);
    std::atomic<int> ran = 0;
    eng::start_work([&] { ++ran; }).get();
    EXPECT_EQ(ran, 1);
}

/// Keeps every worker of the pool busy until let go of.
class BusyPool {
  public:
    BusyPool() {
        for (int i = 0; i < eng::worker_count(); ++i)
            jobs_.push_back(eng::start_work([this] {
                std::unique_lock lock(mutex_);
                ++busy_;
                changed_.notify_all();
                changed_.wait(lock, [&] { return released_; });
            }));
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return busy_ == eng::worker_count(); });
    }
    ~BusyPool() { release(); }
    void release() {
        {
            std::lock_guard lock(mutex_);
            released_ = true;
            changed_.notify_all();
        }
        for (auto& job : jobs_)
            if (job.valid()) job.get();
    }

  private:
    std::mutex mutex_;
    std::condition_variable changed_;
    int busy_ = 0;
    bool released_ = false;
    std::vector<eng::Job<void>> jobs_;
};

TEST(WorkerThreads, WithEveryWorkerBusyTheWaiterRunsTheJobAndJobsMayWaitForJobs) {
    BusyPool busy;
    const auto here = std::this_thread::get_id();
    auto job = eng::start_work([] { return std::this_thread::get_id(); });
    EXPECT_FALSE(job.ready());
    EXPECT_EQ(job.get(), here);
    // A job that waits for jobs of its own, as a picture cut into strips does.
    auto nested = eng::start_work([] {
        std::vector<eng::Job<int>> strips;
        for (int i = 1; i <= 4; ++i)
            strips.push_back(eng::start_work([i] { return i; }));
        int sum = 0;
        for (auto& s : strips)
            sum += s.get();
        return sum;
    });
    EXPECT_EQ(nested.get(), 10);
}

TEST(WorkerThreads, AJobLetGoOfBeforeAWorkerBeginsItNeverRuns) {
    std::atomic<bool> ran = false;
    eng::Job<void> later;
    {
        BusyPool busy;
        auto dropped = eng::start_work([&] { ran = true; });
        EXPECT_TRUE(dropped.cancel());
        {
            auto unasked = eng::start_work([&] { ran = true; }); // let go of without a word
        }
        later = eng::start_work([] {});
    }
    // The workers take the queue in order: once they reach the job after, they have passed
    // the two before.
    while (!later.ready())
        std::this_thread::yield();
    EXPECT_FALSE(ran);
}

// Quitting does not wait for work whose result nobody will use: abandoned, a job not begun
// never runs, one running is not waited for and hands its result over once it is done, on
// its worker, and one done hands it over at once.
TEST(WorkerThreads, AnAbandonedJobIsNotWaitedForAndItsResultIsDisposedOf) {
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<int> disposed;
    std::thread::id disposed_on;
    auto dispose = [&](int& result) {
        std::lock_guard lock(mutex);
        disposed.push_back(result);
        disposed_on = std::this_thread::get_id();
        changed.notify_all();
    };
    std::atomic<bool> ran = false;
    {
        BusyPool busy;
        auto unbegun = eng::start_work([&] {
            ran = true;
            return 1;
        });
        unbegun.abandon(dispose);
        EXPECT_FALSE(unbegun.valid());
    }
    bool started = false, go_on = false;
    auto running = eng::start_work([&] {
        std::unique_lock lock(mutex);
        started = true;
        changed.notify_all();
        changed.wait(lock, [&] { return go_on; });
        return 2;
    });
    {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return started; });
    }
    running.abandon(dispose); // returns while the job still runs
    {
        std::unique_lock lock(mutex);
        EXPECT_TRUE(disposed.empty());
        go_on = true;
        changed.notify_all();
        changed.wait(lock, [&] { return !disposed.empty(); });
        EXPECT_NE(disposed_on, std::this_thread::get_id());
    }
    auto done = eng::start_work([] { return 3; });
    while (!done.ready())
        std::this_thread::yield();
    done.abandon(dispose);
    std::lock_guard lock(mutex);
    EXPECT_EQ(disposed, (std::vector<int>{2, 3}));
    EXPECT_EQ(disposed_on, std::this_thread::get_id());
    EXPECT_FALSE(ran);
}

TEST(WorkerThreads, UsableCoresFollowTheAffinity) {
    // A process pinned to fewer cores than the machine has (taskset) must not count all.
    cpu_set_t before;
    ASSERT_EQ(sched_getaffinity(0, sizeof before, &before), 0);
    EXPECT_EQ(eng::usable_cores(), CPU_COUNT(&before));
    int first = 0;
    while (!CPU_ISSET(first, &before))
        ++first;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(first, &one);
    ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
    EXPECT_EQ(eng::usable_cores(), 1);
    ASSERT_EQ(sched_setaffinity(0, sizeof before, &before), 0);
}

} // namespace
