/*
 * Keeps one ad service across scenes and cycles its ads: create, attach handlers, put into the
 * shared slot, load. The slots are copied and swapped under ads_mutex_, so handlers and callers
 * can use them from different threads. Closing a full-screen ad loads the next; failed loads end
 * in a Retry that update() turns into a new request after a pause. InitializeAds() has to finish
 * before there is anything to show, and rewarded outcomes return through the engine's queue.
 */
#include "game/ads/mob_ads_network.hpp"

#include "engine/core/clock.hpp"
#include "engine/core/errors.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/prefs.hpp"
#include "engine/services/rating_prompt.hpp"
#include "game/ads/leaving_the_game.hpp"
#include "game/shell/scene_lookup.hpp"

namespace game {

using eng::AdEvent;
using eng::AdEventArgs;

namespace {

using Lock = std::lock_guard<std::mutex>;

// The handler owns its text, because it outlives this call; the event's message is appended on
// request.
void log_line(eng::Ad& ad, AdEvent event, std::string text, bool with_message = false) {
    ad.add_handler(event, [text = std::move(text), with_message](const AdEventArgs& args) {
        eng::log::info(with_message ? text + args.message : text);
    });
}

template <class Ad>
bool is_set(const std::shared_ptr<Ad>& ad) {
    return ad != nullptr;
}

} // namespace

// Returns a second owner, so the ad stays alive for the caller even if the slot is replaced once
// the lock is released.
template <class Ad>
std::shared_ptr<Ad> MobAdsNetwork::current(const std::shared_ptr<Ad>& slot) {
    Lock lock(ads_mutex_);
    return slot;
}

// Hands back the former ad, so that destroying it, or dropping its last reference, happens outside
// the lock.
template <class Ad>
std::shared_ptr<Ad> MobAdsNetwork::replace(std::shared_ptr<Ad>& slot, std::shared_ptr<Ad> next) {
    Lock lock(ads_mutex_);
    slot.swap(next);
    return next;
}

// The two views read through `instance` and report false and -1 while there is no service.
void MobAdsNetwork::describe(eng::TypeInfo<MobAdsNetwork>& t) {
    t.field("BannerID", &MobAdsNetwork::BannerID)
        .field("RewardedVideoId", &MobAdsNetwork::RewardedVideoId)
        .field("PackageName", &MobAdsNetwork::PackageName)
        .field("InterstitialIds", &MobAdsNetwork::InterstitialIds)
        .field("PolicyUrl", &MobAdsNetwork::PolicyUrl)
        .field("bannerUsed", &MobAdsNetwork::bannerUsed)
        .field("intersitialUsed", &MobAdsNetwork::intersitialUsed)
        .field("rewardedAdUsed", &MobAdsNetwork::rewardedAdUsed)
        .field("RetryAfterAllFailed", &MobAdsNetwork::RetryAfterAllFailed)
        .method<&MobAdsNetwork::InitializeAds>("InitializeAds")
        .method<&MobAdsNetwork::ShowInterstitial>("ShowInterstitial")
        .method<&MobAdsNetwork::showBanner>("showBanner")
        .method<&MobAdsNetwork::HideBanner>("HideBanner")
        .method<&MobAdsNetwork::RateUs>("RateUs")
        .static_field("instance", &instance, [](const MobAdsNetwork* p) { return p != nullptr; })
        .static_field("bannerView", &bannerView, is_set<eng::BannerAd>)
        .static_field("interstitial", &interstitial, is_set<eng::FullScreenAd>)
        .static_field("rewardedAd", &rewardedAd, is_set<eng::FullScreenAd>)
        .static_view("initialized", [] { return instance && instance->initialized; })
        .static_view("interstitialCounter",
                     [] { return instance ? instance->interstitialCounter.load() : -1; });
}

void MobAdsNetwork::awake() {
    // A scene that brings a second copy loses it here; the first keeps its ads and state. start()
    // and on_destroy() make the same check, since the copy still receives those calls.
    if (instance && instance != this) {
        object().destroy();
        return;
    }
    instance = this;
    object().keep_across_scenes();
    engine_ = &engine();
    network_ = engine().service<eng::AdNetwork>();
    prefs_ = &engine().prefs;
    // The package name is set once, here; the rating prompt's store link uses it too.
    if (auto* rating = engine().service<eng::RatingPrompt>()) rating->set_package(PackageName);
}

void MobAdsNetwork::start() {
    if (instance != this || initialized) return;
    if (PackageName.empty())
        eng::log::error("Enter a valid package name in inspector view!");
    else
        eng::log::info("Package Name IS :" + PackageName);
}

void MobAdsNetwork::on_destroy() {
    // The slots are shared by all copies, so a duplicate must leave them alone.
    if (instance != this) return;
    const std::shared_ptr<eng::Ad> ads[] = {replace(bannerView, {}), replace(interstitial, {}),
                                            replace(rewardedAd, {})};
    for (const auto& ad : ads)
        if (ad) {
            // Handlers go first, so destroying the ad cannot call back into this object.
            ad->remove_handlers();
            ad->destroy();
        }
    instance = nullptr;
}

eng::AdNetwork& MobAdsNetwork::network() const {
    if (!network_) eng::abort_step("the ad service has no ad network to talk to");
    return *network_;
}

// A missing answer counts as a refusal: anything but a stored 1 adds "npa", which asks for
// non-personalised ads.
eng::AdRequest MobAdsNetwork::CreateAdRequest() const {
    eng::AdRequest request{.keyword = "game"};
    if (prefs_->get("ConsentSet", 0) != 1) request.extras.emplace("npa", "1");
    return request;
}

void MobAdsNetwork::InitializeAds() {
    if (initialized) return;
    // Consent is passed on before initialisation; the first loads wait for the callback.
    network().set_mediation_consent(prefs_->has("ConsentSet") && prefs_->get("ConsentSet") == 1);
    network().initialise([this] { end_of_initialisation(); });
}

void MobAdsNetwork::end_of_initialisation() {
    initialized = true;
    if (intersitialUsed) LoadInterstitial(0);
    if (bannerUsed) loadBanner();
    if (rewardedAdUsed) CreateAndLoadRewardedAd();
    // Unit 0 was requested above, so the rotation goes on with unit 1.
    interstitialCounter = 0;
    network().set_pause_app_during_fullscreen(true);
}

void MobAdsNetwork::loadBanner() {
    if (auto old = replace(bannerView, {})) old->destroy();
    std::shared_ptr<eng::BannerAd> banner = network().create_banner(BannerID);
    eng::BannerAd& b = *banner;
    log_line(b, AdEvent::loaded, "HandleAdLoaded event received");
    log_line(b, AdEvent::failed_to_load,
             "HandleFailedToReceiveAd event received with message: ", true);
    log_line(b, AdEvent::opened, "HandleAdOpened event received");
    log_line(b, AdEvent::closed, "HandleAdClosed event received");
    log_line(b, AdEvent::left_application, "HandleAdLeftApplication event received");
    // Handlers and slot are in place before load(), so an event raised during the call is not
    // missed.
    replace(bannerView, banner);
    b.load(CreateAdRequest());
}

// Steps through the units in a circle: with three, 0, 1, 2, then 0 again.
void MobAdsNetwork::LoadInterstitial() {
    const int count = static_cast<int>(InterstitialIds.size());
    if (count == 0) return;
    int next = interstitialCounter + 1;
    if (next >= count) next = 0;
    interstitialCounter = next;
    LoadInterstitial(next);
}

void MobAdsNetwork::LoadInterstitial(int id) {
    // An id out of range falls back to the rotation. With an empty list that returns at once, so
    // the two overloads do not call each other endlessly.
    if (id < 0 || id >= static_cast<int>(InterstitialIds.size())) {
        LoadInterstitial();
        return;
    }
    // The former ad loses its handlers, so a late event from it cannot start a second chain of
    // loads.
    forget_interstitial();
    std::shared_ptr<eng::FullScreenAd> next =
        network().create_interstitial(InterstitialIds[static_cast<std::size_t>(id)]);
    eng::FullScreenAd& ad = *next;
    ad.add_handler(AdEvent::loaded, [this](const AdEventArgs&) {
        // One success ends the streak, so the pause needs a full round of failures again.
        failures_in_a_row_ = 0;
        eng::log::info("HandleInterstitialLoaded event received");
    });
    ad.add_handler(AdEvent::failed_to_load, [this](const AdEventArgs& args) {
        eng::log::info("HandleInterstitialFailedToLoad event received with message: " +
                       args.message);
        on_interstitial_failed();
    });
    log_line(ad, AdEvent::opened, "HandleInterstitialOpened event received");
    ad.add_handler(AdEvent::closed, [this](const AdEventArgs&) {
        eng::log::info("HandleInterstitialClosed event received");
        forget_interstitial();
        LoadInterstitial();
    });
    log_line(ad, AdEvent::left_application, "HandleInterstitialLeftApplication event received");
    replace(interstitial, next);
    ad.load(CreateAdRequest());
}

// Silences the ad but leaves it in the slot until the next one replaces it.
void MobAdsNetwork::forget_interstitial() {
    if (auto ad = current(interstitial)) ad->remove_handlers();
}

// With three units the first and second failures move on to the next unit and the third starts the
// pause; with a single unit the first failure does.
void MobAdsNetwork::on_interstitial_failed() {
    forget_interstitial();
    // Without a network every unit fails at once: after a whole round of failures, wait
    // before asking again instead of asking in a tight loop.
    if (++failures_in_a_row_ < static_cast<int>(InterstitialIds.size())) {
        LoadInterstitial();
        return;
    }
    eng::log::info("Every full-screen unit failed to load; trying again later");
    interstitial_retry_.pending = true;
}

// A negative `at` means the time is not set yet; the first call after `pending` is raised sets it.
// With now = 10 and wait = 30 that is 40, and calls return false until then. The one that returns
// true resets both fields, so a request fires once. The small margin absorbs rounding.
bool MobAdsNetwork::Retry::due(double now, float wait) {
    if (!pending) return false;
    if (at < 0) at = now + wait;
    if (now + 1e-6 < at) return false;
    at = -1;
    pending = false;
    return true;
}

void MobAdsNetwork::update() {
    const double now = engine().clock.since_start;
    if (interstitial_retry_.due(now, RetryAfterAllFailed)) {
        failures_in_a_row_ = 0;
        LoadInterstitial();
    }
    if (rewarded_retry_.due(now, RetryAfterAllFailed)) CreateAndLoadRewardedAd();
}

void MobAdsNetwork::ShowInterstitial() {
    auto ad = current(interstitial);
    // Does nothing while the ad is still loading, and the caller is not told.
    if (ad && ad->is_loaded()) ad->show();
}

void MobAdsNetwork::showBanner() {
    if (auto banner = current(bannerView)) banner->show();
}

void MobAdsNetwork::HideBanner() {
    if (auto banner = current(bannerView)) banner->hide();
}

// Takes a pointer to the member so that the action itself is read under the lock. The copy is
// posted after the lock is released, and an empty action is dropped.
void MobAdsNetwork::post_action(const std::function<void()> MobAdsNetwork::*action) {
    std::function<void()> run;
    {
        Lock lock(ads_mutex_);
        run = this->*action;
    }
    if (run && engine_) engine_->post(std::move(run));
}

void MobAdsNetwork::CreateAndLoadRewardedAd() {
    std::shared_ptr<eng::FullScreenAd> next = network().create_rewarded(RewardedVideoId);
    eng::FullScreenAd& ad = *next;
    // Its handlers let go of this ad itself, never of a newer one that replaced it.
    std::weak_ptr<eng::FullScreenAd> self = next;
    // Holds the ad weakly, since its handlers keep this lambda and a strong reference would make
    // the ad own itself.
    auto forget = [self] {
        if (auto ad = self.lock()) ad->remove_handlers();
    };
    log_line(ad, AdEvent::loaded, "RewardedAdLoaded event received");
    ad.add_handler(AdEvent::failed_to_load, [this, forget](const AdEventArgs& args) {
        // Asked for again after a pause, as the full-screen rotation is: at once, a network
        // without fill would be asked twice a second for ever.
        forget();
        rewarded_retry_.pending = true;
        eng::log::info("RewardedAdFailedToLoad event received with message: " + args.message);
    });
    log_line(ad, AdEvent::opened, "RewardedAdOpening event received");
    ad.add_handler(AdEvent::failed_to_show, [this, forget](const AdEventArgs& args) {
        forget();
        // The player is waiting for an outcome here, unlike after a failed load, so the fail
        // action is posted before the next ad is requested.
        post_action(&MobAdsNetwork::failAction);
        CreateAndLoadRewardedAd();
        eng::log::info("RewardedAdFailedToShow event received with message: " + args.message);
    });
    // Handlers stay attached after the reward, because the closed event still has to load the next
    // ad.
    ad.add_handler(AdEvent::earned_reward,
                   [this](const AdEventArgs&) { post_action(&MobAdsNetwork::successAction); });
    ad.add_handler(AdEvent::closed, [this, forget](const AdEventArgs&) {
        forget();
        CreateAndLoadRewardedAd();
        eng::log::info("RewardedAdClosed event received");
    });
    replace(rewardedAd, next);
    ad.load(CreateAdRequest());
}

void MobAdsNetwork::ShowRewardedAd(std::function<void()> Success, std::function<void()> Fail) {
    // Called on the main loop: an ad that cannot be shown now fails at once.
    std::shared_ptr<eng::FullScreenAd> ad;
    {
        // Handlers read both actions, so they are stored under the lock and before show().
        Lock lock(ads_mutex_);
        ad = rewardedAd;
        if (ad) {
            successAction = std::move(Success);
            // Copied, not moved: Fail is called below when the ad is not loaded.
            failAction = Fail;
        }
    }
    if (ad && ad->is_loaded()) {
        ad->show();
        return;
    }
    if (Fail) Fail();
    if (ad) eng::log::info("Rewarded ad is not ready yet");
}

void MobAdsNetwork::RateUs() {
    // Passes the grown-up gate first; nothing opens when no store address comes from the package
    // name.
    open_store_page(PackageName);
}

} // namespace game
