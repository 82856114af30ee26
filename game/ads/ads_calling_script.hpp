#pragma once
// A test panel that drives the ad service with buttons and counts rewards and failures.

#include "engine/core/type_info.hpp"

namespace game {

class AdsCallingScript : public eng::Behaviour {
  public:
    int success = 0;
    int fails = 0;
    /// Texts that show the two counters.
    eng::ObjectRef successCount;
    // Spelt so on purpose: scene files set it (frozen: docs/scene-files.md).
    eng::ObjectRef failCOunt;

    void InitializeAds();
    void ShowIntersitial();
    void ShowBanner();
    void HideBanner();
    void ShowRewardedAd();
    void RewardSuccessfull();
    void RewardFailed();

    static void describe(eng::TypeInfo<AdsCallingScript>& t) {
        t.state("success", &AdsCallingScript::success)
            .state("fails", &AdsCallingScript::fails)
            .field("successCount", &AdsCallingScript::successCount, eng::required)
            .field("failCOunt", &AdsCallingScript::failCOunt, eng::required)
            .method<&AdsCallingScript::InitializeAds>("InitializeAds")
            .method<&AdsCallingScript::ShowIntersitial>("ShowIntersitial")
            .method<&AdsCallingScript::ShowBanner>("ShowBanner")
            .method<&AdsCallingScript::HideBanner>("HideBanner")
            .method<&AdsCallingScript::ShowRewardedAd>("ShowRewardedAd")
            .method<&AdsCallingScript::RewardSuccessfull>("RewardSuccessfull")
            .method<&AdsCallingScript::RewardFailed>("RewardFailed");
    }
};

} // namespace game
