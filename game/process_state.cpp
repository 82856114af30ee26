/*
 * Writes starting values over statics and tool flags that one game would otherwise hand to the
 * next.
 */
#include "game/process_state.hpp"

#include "game/ads/ads_consent.hpp"
#include "game/ads/mob_ads_network.hpp"
#include "game/frontend/exit_popup.hpp"
#include "game/shell/bg_sound_controller.hpp"
#include "game/shell/game_manager.hpp"
#include "game/surface/construction.hpp"

namespace game {

void reset_process_state() {
    AdsConsent::isFirstTime = true;
    ExitPopUp::exitcheck = true;
    // A leftover pointer would make the next game's music object destroy itself in awake().
    BgSoundController::instance = nullptr;
    MobAdsNetwork::instance = nullptr;
    MobAdsNetwork::bannerView.reset();
    MobAdsNetwork::interstitial.reset();
    MobAdsNetwork::rewardedAd.reset();
    Construction::reset_statics();
    for (int k = 1; k <= 14; ++k)
        GameManager::Instance().tool(k) = false;
}

} // namespace game
