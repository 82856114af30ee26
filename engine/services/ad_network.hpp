#pragma once
// A mobile ad network's SDK as the game sees it: initialisation with a completion callback,
// banner, full-screen (interstitial) and rewarded ads made by unit id, loaded with requests
// that carry a keyword and extras, and the events of each ad. Events arrive on the network's
// own thread, never on the main loop: handlers must post work that touches objects.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace eng {

struct AdRequest {
    std::string keyword{};
    /// Network extras ("npa" = "1" asks for non-personalised ads).
    std::map<std::string, std::string> extras{};
};

enum class AdKind { banner, interstitial, rewarded };
const char* ad_kind_name(AdKind kind);

enum class AdEvent {
    loaded,
    failed_to_load,
    opened,
    closed,
    left_application,
    earned_reward,
    failed_to_show
};

struct AdReward {
    std::string type{};
    double amount = 0;
};

struct AdEventArgs {
    /// Why a load or a show failed.
    std::string message{};
    /// What an earned_reward event gives.
    AdReward reward{};
};

using AdHandler = std::function<void(const AdEventArgs&)>;

/// One ad unit's ad. Handlers may be added and removed from any thread, also from a handler.
class Ad {
  public:
    Ad(AdKind kind, std::string unit)
        : kind_(kind)
        , unit_(std::move(unit)) {}
    virtual ~Ad() = default;
    Ad(const Ad&) = delete;
    Ad& operator=(const Ad&) = delete;

    AdKind kind() const { return kind_; }
    const std::string& unit() const { return unit_; }

    virtual void load(const AdRequest& request) = 0;
    virtual bool is_loaded() const = 0;
    /// Frees the ad: it shows nothing and reports nothing more.
    virtual void destroy() = 0;

    /// Returns an id for remove_handler.
    int add_handler(AdEvent event, AdHandler handler);
    void remove_handler(int id);
    void remove_handlers();

  protected:
    /// Calls every handler of `event` that was registered when it was raised.
    void emit(AdEvent event, const AdEventArgs& args) const;

  private:
    struct Entry {
        int id = 0;
        AdEvent event = AdEvent::loaded;
        std::shared_ptr<const AdHandler> handler;
    };
    AdKind kind_;
    std::string unit_;
    mutable std::mutex mutex_;
    std::vector<Entry> handlers_;
    int next_id_ = 1;
};

/// A strip across the top of the screen, shown when asked (also before it has loaded) until
/// hidden.
class BannerAd : public Ad {
  public:
    using Ad::Ad;
    virtual void show() = 0;
    virtual void hide() = 0;
};

/// An interstitial or a rewarded ad, shown once over the whole screen after each load.
class FullScreenAd : public Ad {
  public:
    using Ad::Ad;
    /// Opens the ad; failed_to_show when it is not loaded or another one covers the screen.
    virtual void show() = 0;
};

class AdNetwork {
  public:
    virtual ~AdNetwork() = default;
    /// Starts the network; `on_complete` runs on the network's thread when it is ready.
    virtual void initialise(std::function<void()> on_complete) = 0;
    /// Consent of the player to personalised ads, for the mediation adapter.
    virtual void set_mediation_consent(bool consent) = 0;
    /// Asks the app to pause while a full-screen ad covers it, where the platform supports it.
    virtual void set_pause_app_during_fullscreen(bool on) = 0;

    virtual std::shared_ptr<BannerAd> create_banner(const std::string& unit) = 0;
    virtual std::shared_ptr<FullScreenAd> create_interstitial(const std::string& unit) = 0;
    virtual std::shared_ptr<FullScreenAd> create_rewarded(const std::string& unit) = 0;
};

} // namespace eng
