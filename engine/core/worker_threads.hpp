#pragma once
// Work done beside the main loop (rasterising images, checking files at start). Every worker
// thread of the engine's is started here and nowhere else: one pool, as many threads as the
// process has cores to run them on, less the one that waits. A job that no worker has taken
// yet when its result is asked for runs on the thread that asks, so a job may wait for jobs of
// its own, and a build without threads (no workers) runs each job where its result is asked
// for.

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

namespace eng {

/// The browser build has no threads: a page on a plain static server gets no shared memory.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kHasThreads = false;
#else
inline constexpr bool kHasThreads = true;
#endif

/// The cores this process may run on (its affinity, which may be fewer than the machine
/// has), at least 1.
int usable_cores();
/// How many worker threads the pool has (or will have once it starts); 0 without threads.
int worker_count();

/// One job of the pool, whatever its result.
class WorkItem {
  public:
    virtual ~WorkItem() = default;
    /// Runs it here unless a worker has taken it; then waits until it is done.
    void finish();
    /// Whether it has been run to its end.
    bool done() const;
    /// Runs it unless it was taken already (by a worker or a waiter).
    void run_if_free();
    /// Makes sure it never runs, unless it has been taken already: true when it will not.
    bool cancel();
    /// Lets it go unwaited: it never runs unless it has been taken already; then `then` runs
    /// once it is done, on the thread that ran it (here, if it has been run).
    void abandon(std::function<void()> then);

  protected:
    virtual void work() = 0;

  private:
    struct Sync;
    std::shared_ptr<Sync> sync_ = make_sync();
    static std::shared_ptr<Sync> make_sync();
};

/// Puts a job in the pool's queue (starting the pool's threads the first time).
void queue_work(std::shared_ptr<WorkItem> item);

/// The result of a job started by start_work. One let go of unasked is dropped if no worker
/// has begun it, else waited for: a job never outlives what it was given.
template <class T>
class Job {
  public:
    Job() = default;
    ~Job() { let_go(); }
    Job(Job&& other) noexcept
        : item_(std::move(other.item_)) {}
    Job& operator=(Job&& other) noexcept {
        let_go();
        item_ = std::move(other.item_);
        return *this;
    }
    Job(const Job&) = delete;
    Job& operator=(const Job&) = delete;
    bool valid() const { return item_ != nullptr; }
    /// Whether its result is there without waiting (false until a worker has run it).
    bool ready() const { return item_ && item_->done(); }
    /// Drops the job if no worker has taken it yet (true), so that nothing waits for work
    /// that is no longer wanted; false when it runs or has run (its result is still to get).
    bool cancel() {
        if (!item_ || !item_->cancel()) return false;
        item_.reset();
        return true;
    }
    /// Lets the job go without waiting for a result that nobody will use: dropped if no
    /// worker has taken it, else `dispose` is given its result once it is done, on the worker.
    template <class F>
    void abandon(F dispose) {
        if (!item_) return;
        auto item = std::move(item_);
        Item* raw = item.get();
        raw->abandon([item = std::move(item), dispose = std::move(dispose)]() mutable {
            if (item->result) dispose(*item->result);
        });
    }
    /// Its result: runs the job here if no worker has taken it, else waits for the worker.
    /// Once only; the job is let go of after.
    T get() {
        auto item = std::move(item_);
        item->finish();
        if (item->error) std::rethrow_exception(item->error);
        if constexpr (!std::is_void_v<T>) return std::move(*item->result);
    }

  private:
    void let_go() {
        if (item_ && !item_->cancel()) item_->finish();
        item_.reset();
    }
    template <class F>
    friend auto start_work(F work) -> Job<std::invoke_result_t<F&>>;
    struct Item : WorkItem {
        template <class F>
        explicit Item(F&& f)
            : run(std::forward<F>(f)) {}
        std::conditional_t<std::is_void_v<T>, std::function<void()>, std::function<T()>> run;
        std::optional<std::conditional_t<std::is_void_v<T>, bool, T>> result;
        std::exception_ptr error;
        void work() override {
            try {
                if constexpr (std::is_void_v<T>)
                    run();
                else
                    result.emplace(run());
            } catch (...) {
                error = std::current_exception();
            }
            run = nullptr; // what it captured goes with it, on the thread that ran it
        }
    };
    std::shared_ptr<Item> item_;
};

/// Starts `work` beside the caller; its result comes from the Job.
template <class F>
auto start_work(F work) -> Job<std::invoke_result_t<F&>> {
    using T = std::invoke_result_t<F&>;
    Job<T> job;
    job.item_ = std::make_shared<typename Job<T>::Item>(std::move(work));
    queue_work(job.item_);
    return job;
}

} // namespace eng
