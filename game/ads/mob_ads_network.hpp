#pragma once
// The game's ad service: one object kept across scenes that initialises the ad network once
// consent handling asks for it, then keeps a banner, a full-screen ad and a rewarded ad
// loaded. The network's events arrive on its own thread: the handlers only log, set flags
// and start new loads, and hand the caller's reward actions to the main loop, where they run
// at the start of the next frame; they touch no scene object.

#include "engine/core/prefs.hpp"
#include "engine/core/type_info.hpp"
#include "engine/services/ad_network.hpp"

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace eng {
class ScriptEngine;
}

namespace game {

class MobAdsNetwork : public eng::Behaviour {
  public:
    // Settings of the service object (scene data); the defaults are the local network's
    // test units.
    std::string BannerID = "local-test/banner";
    std::string RewardedVideoId = "local-test/rewarded";
    std::string PackageName;
    std::vector<std::string> InterstitialIds{"local-test/interstitial"};
    /// The privacy-policy page that the consent panel links to; empty: the page installed
    /// with the game.
    std::string PolicyUrl;
    bool bannerUsed = true;
    // Spelt so on purpose: scene files set it (frozen: docs/scene-files.md).
    bool intersitialUsed = true;
    bool rewardedAdUsed = true;
    /// Seconds before the full-screen rotation is tried again once every id failed in a row,
    /// and before a rewarded ad that failed to load is asked for again.
    float RetryAfterAllFailed = 30;

    /// Index of the full-screen unit id used last (-1 before the first).
    std::atomic<int> interstitialCounter{-1};
    std::atomic<bool> initialized{false};

    /// What runs, on the main loop, when the player earns the reward, and when the rewarded
    /// ad cannot be shown.
    std::function<void()> successAction;
    std::function<void()> failAction;

    static inline MobAdsNetwork* instance = nullptr;
    static inline std::shared_ptr<eng::BannerAd> bannerView;
    static inline std::shared_ptr<eng::FullScreenAd> interstitial;
    static inline std::shared_ptr<eng::FullScreenAd> rewardedAd;

    void awake() override;
    void start() override;
    void update() override;
    void on_destroy() override;

    void InitializeAds();
    void ShowInterstitial();
    void showBanner();
    void HideBanner();
    void ShowRewardedAd(std::function<void()> Success, std::function<void()> Fail);
    void RateUs();

    eng::AdRequest CreateAdRequest() const;
    void loadBanner();
    void LoadInterstitial();
    void LoadInterstitial(int id);
    void CreateAndLoadRewardedAd();

    static void describe(eng::TypeInfo<MobAdsNetwork>& t);

  private:
    eng::AdNetwork& network() const;
    void end_of_initialisation();
    void on_interstitial_failed();
    void forget_interstitial();
    /// Runs one of the stored actions on the main loop.
    void post_action(const std::function<void()> MobAdsNetwork::*action);

    /// Guards the three ad objects and the two actions, which both threads reach. It is held
    /// only to read or replace them, never while an ad or an action is called.
    static inline std::mutex ads_mutex_;
    template <class Ad>
    static std::shared_ptr<Ad> current(const std::shared_ptr<Ad>& slot);
    /// Puts `next` in `slot`; returns what was there.
    template <class Ad>
    static std::shared_ptr<Ad> replace(std::shared_ptr<Ad>& slot, std::shared_ptr<Ad> next);

    eng::ScriptEngine* engine_ = nullptr;
    eng::AdNetwork* network_ = nullptr;
    eng::Prefs* prefs_ = nullptr;
    /// A load asked for again later, on the main loop: the failure is reported on the
    /// network's thread, the wait counts game time.
    struct Retry {
        std::atomic<bool> pending{false};
        double at = -1;
        /// Whether the wait that began on the first call after `pending` was set is over.
        bool due(double now, float wait);
    };
    /// Full-screen loads that failed one after another.
    std::atomic<int> failures_in_a_row_{0};
    Retry interstitial_retry_;
    Retry rewarded_retry_;
};

} // namespace game
