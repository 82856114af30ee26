#include "game/ads/ad_service.hpp"

#include "engine/core/errors.hpp"
#include "engine/core/log.hpp"
#include "game/shell/scene_routines.hpp"

namespace game {

MobAdsNetwork& ad_service() {
    if (!MobAdsNetwork::instance) eng::abort_step("the ad service (MobAdsNetwork) does not exist");
    return *MobAdsNetwork::instance;
}

void request_fullscreen_ad() {
    // A scene started on its own (not through the menu) has no ad service: it goes on.
    if (!MobAdsNetwork::instance) {
        eng::log::warning("no ad service: the full-screen ad is skipped");
        return;
    }
    MobAdsNetwork::instance->ShowInterstitial();
}

} // namespace game
