/*
 * Connects the panel's buttons to the ad service, whose lookup ends the step when there is none.
 * The rewarded ad's outcome comes back as a message to this object, which raises a counter and
 * rewrites its text.
 */
#include "game/ads/ads_calling_script.hpp"

#include "engine/core/game_object.hpp"
#include "engine/render/ui.hpp"
#include "game/ads/ad_service.hpp"

namespace game {

void AdsCallingScript::InitializeAds() {
    ad_service().InitializeAds();
    (*successCount).require<eng::UiText>().text = "0";
    (*failCOunt).require<eng::UiText>().text = "0";
}

void AdsCallingScript::ShowIntersitial() {
    ad_service().ShowInterstitial();
}
void AdsCallingScript::ShowBanner() {
    ad_service().showBanner();
}
void AdsCallingScript::HideBanner() {
    ad_service().HideBanner();
}

void AdsCallingScript::ShowRewardedAd() {
    // The service runs the actions on the main loop; the panel may be gone by then.
    eng::ObjectRef self(&object());
    // Builds an action that sends `method` by name; it holds an object reference instead of
    // `this`, so it does nothing once the object is gone.
    auto call = [self](const char* method) {
        return [self, method] {
            if (eng::GameObject* o = self.get()) o->send(method);
        };
    };
    ad_service().ShowRewardedAd(call("RewardSuccessfull"), call("RewardFailed"));
}

void AdsCallingScript::RewardSuccessfull() {
    ++success;
    (*successCount).require<eng::UiText>().text = std::to_string(success);
}

void AdsCallingScript::RewardFailed() {
    ++fails;
    (*failCOunt).require<eng::UiText>().text = std::to_string(fails);
}

} // namespace game
