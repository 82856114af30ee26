#include "engine/core/worker_threads.hpp"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#if defined(__linux__)
#include <sched.h>
#endif

namespace eng {

struct WorkItem::Sync {
    std::mutex mutex;
    std::condition_variable finished;
    bool taken = false, done = false;
    /// What runs once an abandoned job is done.
    std::function<void()> then;
};

std::shared_ptr<WorkItem::Sync> WorkItem::make_sync() {
    return std::make_shared<Sync>();
}

void WorkItem::run_if_free() {
    {
        std::lock_guard lock(sync_->mutex);
        if (sync_->taken) return;
        sync_->taken = true;
    }
    work();
    std::function<void()> then;
    {
        std::lock_guard lock(sync_->mutex);
        sync_->done = true;
        then = std::move(sync_->then);
        sync_->finished.notify_all();
    }
    if (then) then();
}

void WorkItem::abandon(std::function<void()> then) {
    {
        std::lock_guard lock(sync_->mutex);
        if (!sync_->taken) {
            sync_->taken = sync_->done = true;
            return;
        }
        if (!sync_->done) {
            sync_->then = std::move(then);
            return;
        }
    }
    then();
}

bool WorkItem::cancel() {
    std::lock_guard lock(sync_->mutex);
    if (sync_->taken) return false;
    sync_->taken = sync_->done = true;
    return true;
}

void WorkItem::finish() {
    run_if_free();
    std::unique_lock lock(sync_->mutex);
    sync_->finished.wait(lock, [&] { return sync_->done; });
}

bool WorkItem::done() const {
    std::lock_guard lock(sync_->mutex);
    return sync_->done;
}

int usable_cores() {
#if defined(__linux__)
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0)
        return std::max(1, CPU_COUNT(&allowed));
#endif
    return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

int worker_count() {
    if constexpr (!kHasThreads) return 0;
    // The thread that waits for a job runs it when no worker is free, so one core stays for
    // it. Read once: the pool keeps the size it started with.
    static const int count = std::max(1, usable_cores() - 1);
    return count;
}

namespace {

/// The queue and its workers, started at the first job and never stopped: by the end of the
/// process every job whose result is wanted has been waited for, and what a worker may still
/// be doing then (a raster for a frame that will not be drawn) is not waited for. The end of
/// the process stops the workers.
class Pool {
  public:
    void add(std::shared_ptr<WorkItem> item) {
        std::lock_guard lock(mutex_);
        if (workers_.empty()) start_locked();
        queue_.push_back(std::move(item));
        wake_.notify_one();
    }

  private:
    void start_locked() {
        for (int i = 0, count = worker_count(); i < count; ++i)
            workers_.emplace_back([this] { serve(); });
    }
    void serve() {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [&] { return !queue_.empty(); });
            std::shared_ptr<WorkItem> item = std::move(queue_.front());
            queue_.pop_front();
            lock.unlock();
            item->run_if_free();
            item.reset();
            lock.lock();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::shared_ptr<WorkItem>> queue_;
    std::vector<std::thread> workers_;
};

Pool& pool() {
    static Pool* const p = new Pool; // never destroyed: a worker may still be using it
    return *p;
}

} // namespace

void queue_work(std::shared_ptr<WorkItem> item) {
    // Without workers the job waits in its Job, to run where its result is asked for.
    if (worker_count() == 0) return;
    pool().add(std::move(item));
}

} // namespace eng
