#include "game/ads/ads_consent.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/prefs.hpp"
#include "engine/render/ui.hpp"
#include "game/ads/ad_service.hpp"
#include "game/ads/leaving_the_game.hpp"
#include "game/shell/scene_lookup.hpp"
#include "game/shell/text.hpp"

namespace game {

namespace {
bool policy_accepted() {
    return engine().prefs.get("PolicyOff") == 100;
}
} // namespace

void AdsConsent::describe(eng::TypeInfo<AdsConsent>& t) {
    t.method<&AdsConsent::StartPolicyBtnClicked>("StartPolicyBtnClicked")
        .method<&AdsConsent::StartPolicyNpaBtnClicked>("StartPolicyNpaBtnClicked")
        .method<&AdsConsent::VisitPolicy>("VisitPolicy")
        .method<&AdsConsent::ShowBanner>("ShowBanner")
        .static_field("isFirstTime", &AdsConsent::isFirstTime)
        .reaches<eng::ToolkitButton>("privacybtn");
}

void AdsConsent::awake() {
    if (policy_accepted()) start_routine(Setting());
    eng::log::info("Awake");
}

eng::Routine AdsConsent::Setting() {
    // The children disappear at once; the object itself is switched off a second later.
    for (auto& child : object().children())
        child->set_active(false);
    co_await eng::wait_seconds(1);
    object().set_active(false);
}

void AdsConsent::start() {
    int policy = engine().prefs.get("PolicyOff");
    eng::log::info("Start : " + std::to_string(policy) + "     " + to_text(isFirstTime));
    if (policy == 100 && isFirstTime) {
        // Spelt so on purpose: a log line (frozen: docs/scene-files.md).
        eng::log::info("initilize");
        ad_service().InitializeAds();
        isFirstTime = false;
        enable_privacy_button();
    }
}

void AdsConsent::enable_privacy_button() {
    named("privacybtn").require<eng::ToolkitButton>().button_enabled = true;
}

void AdsConsent::StartPolicyBtnClicked() {
    accept_policy(1);
}

void AdsConsent::StartPolicyNpaBtnClicked() {
    // What the consent dialog's Decline stores: the ads are then never personalised.
    accept_policy(0);
}

void AdsConsent::accept_policy(int consent) {
    // One write: a crash never leaves the policy accepted without the consent that
    // goes with it (consent would then never be asked again).
    engine().prefs.set_all({{"PolicyOff", 100}, {"ConsentSet", consent}});
    isFirstTime = false;
    ad_service().InitializeAds();
    enable_privacy_button();
    object().set_active(false);
}

void AdsConsent::VisitPolicy() {
    visit_privacy_policy(ad_service().PolicyUrl);
}

void AdsConsent::ShowBanner() {
    eng::log::info("Show Banner");
    ad_service().showBanner();
}

} // namespace game
