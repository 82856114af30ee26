#pragma once
// The local test ad network: behaves like a real SDK (loads answer after a delay, events come
// from its own thread, full-screen ads cover the screen until closed) without contacting
// anything. Its delays follow the game clock it is told with tick(), and its events arrive
// only between a tick and the wait_until_delivered after it, so headless runs answer at the
// same frames every time. Every request and every ad shown is recorded for snapshots.

#include "engine/core/json.hpp"
#include "engine/core/subsystem.hpp"
#include "engine/services/ad_network.hpp"
#include "engine/services/ad_presenter.hpp"

#include <memory>
#include <optional>
#include <string_view>
#include <thread>

namespace eng {

/// How the local network answers loads.
enum class AdFill {
    /// Loads succeed after load_delay.
    fill,
    /// Loads fail with "No fill" after load_delay.
    nofill,
    /// Loads succeed after slow_load_delay.
    slow,
};
std::optional<AdFill> parse_ad_fill(std::string_view mode);

struct LocalAdCore;

class LocalAdNetwork : public AdNetwork {
  public:
    /// Seconds of game time.
    static constexpr double init_delay = 0.3;
    static constexpr double load_delay = 0.5;
    static constexpr double slow_load_delay = 5.0;
    /// Requests and shown ads kept for the snapshot: the latest ones (a long run would keep
    /// growing otherwise).
    static constexpr std::size_t records_kept = 200;

    /// Starts the network's thread. `presenter` must outlive the network.
    LocalAdNetwork(AdFill fill, AdPresenter& presenter);
    ~LocalAdNetwork() override;
    LocalAdNetwork(const LocalAdNetwork&) = delete;
    LocalAdNetwork& operator=(const LocalAdNetwork&) = delete;

    void initialise(std::function<void()> on_complete) override;
    void set_mediation_consent(bool consent) override;
    void set_pause_app_during_fullscreen(bool on) override;
    std::shared_ptr<BannerAd> create_banner(const std::string& unit) override;
    std::shared_ptr<FullScreenAd> create_interstitial(const std::string& unit) override;
    std::shared_ptr<FullScreenAd> create_rewarded(const std::string& unit) override;

    /// Tells the network the game time in seconds; events due by then are delivered.
    void tick(double now);
    /// Waits until the events due by the last tick have been delivered (a few seconds at
    /// most, in case a handler hangs); events raised from then on wait for the next tick.
    /// Returns at once on the network's own thread.
    void wait_until_delivered();

    /// {"initialized", "consent", "requests": [{kind, unit, keyword, extras}], "shown": [...],
    /// "requests_total", "shown_total"}.
    Json snapshot() const;

  private:
    std::shared_ptr<LocalAdCore> core_;
    std::thread worker_;
};

/// Gives the network the run's time every frame, also while the scene is held under an ad,
/// and lets its due events arrive before the next frame, so that what the game sees of them
/// does not depend on thread timing.
class AdNetworkClock : public Subsystem {
  public:
    explicit AdNetworkClock(LocalAdNetwork& network)
        : network_(network) {}
    void late_phase(float dt) override;
    void held_frame(float dt) override { late_phase(dt); }

  private:
    LocalAdNetwork& network_;
};

} // namespace eng
