#include "game/ads/ads_calling_script.hpp"

#include "engine/core/engine.hpp"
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

std::function<void()> AdsCallingScript::on_main_loop(const char* method) {
    eng::Engine* engine = &object().engine();
    eng::ObjectRef self(&object());
    return [engine, self, method] {
        engine->post([self, method] {
            if (eng::GameObject* o = self.get()) o->send(method);
        });
    };
}

void AdsCallingScript::ShowRewardedAd() {
    ad_service().ShowRewardedAd(on_main_loop("RewardSuccessfull"), on_main_loop("RewardFailed"));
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
