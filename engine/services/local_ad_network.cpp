#include "engine/services/local_ad_network.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/json.hpp"
#include "engine/core/log.hpp"
#include "engine/core/worker_threads.hpp"
#include "engine/runner/snapshot.hpp"

#include <algorithm>
#include <chrono>
#include <condition_variable>

namespace eng {

// Matches the exact, case-sensitive words; other text gives nullopt, so the caller decides what a
// bad mode means.
std::optional<AdFill> parse_ad_fill(std::string_view mode) {
    if (mode == "fill") return AdFill::fill;
    if (mode == "nofill") return AdFill::nofill;
    if (mode == "slow") return AdFill::slow;
    return std::nullopt;
}

/// What the network's thread and its ads share; everything below `mutex` is guarded by it.
struct LocalAdCore {
    LocalAdCore(AdFill f, AdPresenter& p)
        : fill(f)
        , presenter(&p) {}

    // A callback waiting for game time `due`. `order` rises with each entry and settles ties, so
    // callbacks due at the same time run in the order they were queued.
    struct Timed {
        double due = 0;
        std::uint64_t order = 0;
        std::function<void()> fire;
    };

    const AdFill fill;
    mutable std::mutex mutex;
    std::condition_variable work;
    std::condition_variable idle;
    // Lets wait_until_delivered() recognise a call made from a handler.
    std::thread::id worker;
    /// Null once the network is gone: its ads then stay silent.
    AdPresenter* presenter;
    bool stopping = false;
    // True while the worker runs a callback with the mutex released; an empty queue alone does not
    // mean that delivery has finished.
    bool delivering = false;
    /// Events are delivered only from a tick until the wait after it: an event raised while
    /// the game runs its frame waits for the frame's end, so what the game sees of it does
    /// not depend on how the two threads happen to be scheduled.
    bool delivery_open = false;
    // Game time of the latest tick. It stands still between ticks, so delays requested within one
    // frame count from the same moment.
    double now = 0;
    std::uint64_t next_order = 0;
    // Ids start at 1 because 0 in `covering` means that no ad is on the screen.
    std::uint64_t next_ad = 1;
    // Unsorted: the worker searches for the earliest entry each time.
    std::vector<Timed> queue;
    /// The full-screen ad on the screen (0: none).
    std::uint64_t covering = 0;

    bool initialized = false;
    std::optional<bool> consent;
    bool pause_app = false;
    /// The latest requests and ads shown (a long run keeps only the last ones).
    Json requests = Json::array();
    Json shown = Json::array();
    std::uint64_t requests_total = 0;
    std::uint64_t shown_total = 0;
    int banners_visible = 0;

    /// Runs `fire` on the network's thread `delay` seconds of game time from now.
    void schedule_locked(double delay, std::function<void()> fire) {
        if (stopping) return;
        queue.push_back({now + delay, next_order++, std::move(fire)});
        work.notify_one();
    }
    bool has_due_locked() const {
        return std::any_of(queue.begin(), queue.end(),
                           [&](const Timed& t) { return t.due <= now; });
    }
    /// Runs the events due by `now`, in order, while delivery is open; `lock` holds `mutex`
    /// and is let go while an event runs.
    void deliver_due(std::unique_lock<std::mutex>& lock);
    /// The network's thread.
    void run_worker();

    // Drops the oldest entry once the list is full, while `total` goes on counting: after
    // records_kept + 1 calls the list starts at the second entry. The caller holds the mutex.
    static void record(Json& list, std::uint64_t& total, Json entry) {
        ++total;
        if (list.size() >= LocalAdNetwork::records_kept) list.erase(0);
        list.push_back(std::move(entry));
    }

    // Takes the mutex itself, so it must not be called with it held. `consent` stays null until
    // the app has set it, which keeps "not asked" apart from "refused".
    Json snapshot() const {
        std::lock_guard lock(mutex);
        return Json{{"initialized", initialized},
                    {"consent", consent ? Json(*consent) : Json()},
                    {"pause_app_during_fullscreen", pause_app},
                    {"requests", requests},
                    {"requests_total", requests_total},
                    {"shown", shown},
                    {"shown_total", shown_total},
                    {"banner_visible", banners_visible > 0},
                    {"fullscreen_visible", covering != 0}};
    }
};

void LocalAdCore::deliver_due(std::unique_lock<std::mutex>& lock) {
    while (!stopping && delivery_open) {
        auto due = std::min_element(queue.begin(), queue.end(), [](const Timed& a, const Timed& b) {
            return a.due < b.due || (a.due == b.due && a.order < b.order);
        });
        if (due == queue.end() || due->due > now) break;
        std::function<void()> fire = std::move(due->fire);
        queue.erase(due);
        delivering = true;
        lock.unlock();
        fire();
        lock.lock();
    }
    delivering = false;
}

void LocalAdCore::run_worker() {
    std::unique_lock lock(mutex);
    while (!stopping) {
        deliver_due(lock);
        idle.notify_all();
        if (!stopping) work.wait(lock);
    }
}

namespace {

/// Load, state and destruction shared by the local banner and full-screen ads.
template <class Base>
class LocalAd : public Base, public std::enable_shared_from_this<LocalAd<Base>> {
  public:
    LocalAd(std::shared_ptr<LocalAdCore> core, AdKind kind, const std::string& unit)
        : Base(kind, unit)
        , core_(std::move(core)) {
        std::lock_guard lock(core_->mutex);
        id_ = core_->next_ad++;
    }

    void load(const AdRequest& request) override {
        std::lock_guard lock(core_->mutex);
        if (destroyed_) return;
        LocalAdCore::record(core_->requests, core_->requests_total,
                            {{"kind", ad_kind_name(this->kind())},
                             {"unit", this->unit()},
                             {"keyword", request.keyword},
                             {"extras", request.extras},
                             {"time", core_->now}});
        // A new load withdraws the earlier fill at once; the ad is not ready again until the
        // answer arrives.
        loaded_ = false;
        bool fills = core_->fill != AdFill::nofill;
        double delay = core_->fill == AdFill::slow ? LocalAdNetwork::slow_load_delay
                                                   : LocalAdNetwork::load_delay;
        later_locked(delay, [fills](LocalAd& ad) { ad.answer_load(fills); });
    }

    bool is_loaded() const override {
        std::lock_guard lock(core_->mutex);
        return loaded_ && !destroyed_;
    }

    // Pending callbacks stay queued, but answer_load() and raise_locked() check the flag and
    // report nothing. A repeated call changes nothing.
    void destroy() override {
        std::lock_guard lock(core_->mutex);
        destroyed_ = true;
        loaded_ = false;
        removed_from_screen_locked();
    }

    /// The player pressed the ad: they leave for the advertiser.
    void clicked() {
        std::lock_guard lock(core_->mutex);
        if (!destroyed_) raise_locked(AdEvent::left_application);
    }

  protected:
    /// Runs `step` on the network's thread after `delay`, unless the ad is gone by then.
    void later_locked(double delay, std::function<void(LocalAd&)> step) {
        // A weak pointer keeps a queued callback from prolonging the ad's life; lock() then holds
        // the ad for the length of the step. This needs an ad owned by a shared_ptr, as the create
        // functions make it.
        std::weak_ptr<LocalAd> self = this->weak_from_this();
        core_->schedule_locked(delay, [self, step = std::move(step)] {
            if (auto ad = self.lock()) step(*ad);
        });
    }
    /// Raises `event` on the network's thread, unless the ad is destroyed by then.
    void raise_locked(AdEvent event, AdEventArgs args = {}) {
        // Zero delay still goes through the queue, so the event never runs inside the caller,
        // which holds the mutex. Raised during a frame, it is due at once but waits for the next
        // tick to open delivery.
        later_locked(0, [event, args = std::move(args)](LocalAd& ad) {
            if (ad.alive()) ad.emit(event, args);
        });
    }
    bool alive() const {
        std::lock_guard lock(core_->mutex);
        return !destroyed_;
    }
    /// An action for the presenter: calls `fn` with the ad if it still exists.
    std::function<void()> action(std::function<void(LocalAd&)> fn) {
        std::weak_ptr<LocalAd> self = this->weak_from_this();
        return [self, fn = std::move(fn)] {
            if (auto ad = self.lock()) fn(*ad);
        };
    }
    void record_shown_locked() {
        LocalAdCore::record(
            core_->shown, core_->shown_total,
            {{"kind", ad_kind_name(this->kind())}, {"unit", this->unit()}, {"time", core_->now}});
    }
    virtual void loaded_locked() {}
    /// The ad is destroyed: take it off the screen.
    virtual void removed_from_screen_locked() = 0;

    std::shared_ptr<LocalAdCore> core_;
    std::uint64_t id_ = 0;
    bool loaded_ = false;
    bool destroyed_ = false;

  private:
    void answer_load(bool fills) {
        {
            // The state is set before the event goes out, so a `loaded` handler can call show()
            // straight away. The lock ends with this block because that handler will need it.
            std::lock_guard lock(core_->mutex);
            if (destroyed_) return;
            loaded_ = fills;
            if (fills) loaded_locked();
        }
        if (fills)
            this->emit(AdEvent::loaded, {});
        else
            this->emit(AdEvent::failed_to_load, {.message = "No fill"});
    }
};

class LocalBanner : public LocalAd<BannerAd> {
  public:
    using LocalAd::LocalAd;
    // Done here and not in the base class, whose destructor could no longer reach this class's
    // override.
    ~LocalBanner() override {
        std::lock_guard lock(core_->mutex);
        take_off_screen_locked();
    }

    void show() override {
        std::lock_guard lock(core_->mutex);
        // Remembered even if the ad has not loaded: loaded_locked() then shows the strip when the
        // fill arrives.
        wanted_ = true;
        if (loaded_ && !destroyed_) put_on_screen_locked();
    }
    void hide() override {
        std::lock_guard lock(core_->mutex);
        wanted_ = false;
        take_off_screen_locked();
    }

  private:
    void loaded_locked() override {
        if (wanted_) put_on_screen_locked();
    }
    void removed_from_screen_locked() override { take_off_screen_locked(); }

    void put_on_screen_locked() {
        // A reload while the strip is up also ends here, so it is neither shown nor counted twice.
        if (on_screen_ || !core_->presenter) return;
        on_screen_ = true;
        ++core_->banners_visible;
        record_shown_locked();
        auto click = action([](LocalAd& ad) { ad.clicked(); });
        // Called with the mutex held, so a presenter must not run the actions from inside this
        // call: they lock the mutex too.
        core_->presenter->show_banner(id_, {.click = click});
    }
    void take_off_screen_locked() {
        if (!on_screen_) return;
        on_screen_ = false;
        --core_->banners_visible;
        if (core_->presenter) core_->presenter->hide(id_);
    }

    /// A banner stays off the screen until the app asks for it: the strip would cover the
    /// top of every scene otherwise.
    bool wanted_ = false;
    bool on_screen_ = false;
};

class LocalFullScreen : public LocalAd<FullScreenAd> {
  public:
    using LocalAd::LocalAd;
    ~LocalFullScreen() override {
        std::lock_guard lock(core_->mutex);
        take_off_screen_locked();
    }

    // Only one full-screen ad can cover the screen, and `covering` holds its id. A refusal is
    // reported as an event, not to the caller.
    void show() override {
        std::lock_guard lock(core_->mutex);
        if (destroyed_ || !loaded_ || core_->covering != 0 || !core_->presenter) {
            // A covering ad takes precedence as the reason: an unloaded ad shown while another is
            // up reports "Another ad is on the screen".
            std::string why =
                core_->covering != 0 ? "Another ad is on the screen" : "The ad is not ready";
            raise_locked(AdEvent::failed_to_show, {.message = why});
            return;
        }
        loaded_ = false; // an ad is shown once per load
        core_->covering = id_;
        record_shown_locked();
        raise_locked(AdEvent::opened);
        core_->presenter->show_fullscreen(id_, kind(),
                                          {.close = action([](LocalAd& ad) {
                                               static_cast<LocalFullScreen&>(ad).closed_by_player();
                                           }),
                                           .click = action([](LocalAd& ad) { ad.clicked(); })});
    }

  private:
    void closed_by_player() {
        std::lock_guard lock(core_->mutex);
        // A second press of the close button, or one after destroy(), finds another id or 0 here,
        // so one showing gives at most one reward.
        if (core_->covering != id_) return;
        take_off_screen_locked();
        // Queued before `closed` with the same due time, so the lower order number delivers the
        // reward first.
        if (kind() == AdKind::rewarded)
            raise_locked(AdEvent::earned_reward, {.reward = {.type = "reward", .amount = 1}});
        raise_locked(AdEvent::closed);
    }
    void removed_from_screen_locked() override { take_off_screen_locked(); }
    void take_off_screen_locked() {
        // Leaves the screen alone when a different ad covers it, so destroying an idle ad does not
        // close the visible one.
        if (core_->covering != id_) return;
        core_->covering = 0;
        if (core_->presenter) core_->presenter->hide(id_);
    }
};

} // namespace

LocalAdNetwork::LocalAdNetwork(AdFill fill, AdPresenter& presenter)
    : core_(std::make_shared<LocalAdCore>(fill, presenter)) {
    // Without threads the events are delivered on the main loop, at the frame's end.
    if constexpr (kHasThreads) {
        worker_ = std::thread([core = core_] { core->run_worker(); });
        std::lock_guard lock(core_->mutex);
        core_->worker = worker_.get_id();
    }
    set_snapshot_section("ads", [core = core_] { return core->snapshot(); });
}

LocalAdNetwork::~LocalAdNetwork() {
    {
        std::lock_guard lock(core_->mutex);
        core_->stopping = true;
        core_->presenter = nullptr;
        core_->queue.clear();
        core_->work.notify_all();
    }
    if (worker_.joinable()) worker_.join();
}

Json LocalAdNetwork::snapshot() const {
    return core_->snapshot();
}

void LocalAdNetwork::initialise(std::function<void()> on_complete) {
    std::lock_guard lock(core_->mutex);
    core_->schedule_locked(init_delay, [core = core_, done = std::move(on_complete)] {
        {
            // The flag is set before the callback runs, and the lock is released so that the
            // callback can use the network.
            std::lock_guard l(core->mutex);
            core->initialized = true;
        }
        if (done) done();
    });
}

void LocalAdNetwork::set_mediation_consent(bool consent) {
    std::lock_guard lock(core_->mutex);
    core_->consent = consent;
}

void LocalAdNetwork::set_pause_app_during_fullscreen(bool on) {
    std::lock_guard lock(core_->mutex);
    core_->pause_app = on;
}

std::shared_ptr<BannerAd> LocalAdNetwork::create_banner(const std::string& unit) {
    return std::make_shared<LocalBanner>(core_, AdKind::banner, unit);
}

std::shared_ptr<FullScreenAd> LocalAdNetwork::create_interstitial(const std::string& unit) {
    return std::make_shared<LocalFullScreen>(core_, AdKind::interstitial, unit);
}

std::shared_ptr<FullScreenAd> LocalAdNetwork::create_rewarded(const std::string& unit) {
    return std::make_shared<LocalFullScreen>(core_, AdKind::rewarded, unit);
}

void LocalAdNetwork::tick(double now) {
    std::lock_guard lock(core_->mutex);
    // The clock never goes back: after 5.0, a tick of 4.9 leaves it at 5.0.
    core_->now = std::max(core_->now, now);
    core_->delivery_open = true;
    // Most frames nothing is due: the worker sleeps on.
    if (core_->has_due_locked()) core_->work.notify_one();
}

void LocalAdNetwork::wait_until_delivered() {
    std::unique_lock lock(core_->mutex);
    if (std::this_thread::get_id() == core_->worker) return;
    if constexpr (!kHasThreads) {
        core_->deliver_due(lock);
        core_->delivery_open = false;
        return;
    }
    bool done = core_->idle.wait_for(lock, std::chrono::seconds(5), [&] {
        return !core_->delivering && (!core_->delivery_open || !core_->has_due_locked());
    });
    if (!done) {
        log::warning("the ad network's events are late: a handler is still running");
        return;
    }
    core_->delivery_open = false;
}

void AdNetworkClock::late_phase(float dt) {
    // The end of this frame: what is due by then arrives before the next frame starts.
    network_.tick(current_engine().clock.run_time + dt);
    network_.wait_until_delivered();
}

} // namespace eng
