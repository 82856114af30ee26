/*
 * Turns the static instance pointer into a reference, so callers need no null check.
 */
#include "game/ads/ad_service.hpp"

#include "engine/core/errors.hpp"

namespace game {

MobAdsNetwork& ad_service() {
    if (!MobAdsNetwork::instance) eng::abort_step("the ad service (MobAdsNetwork) does not exist");
    return *MobAdsNetwork::instance;
}

} // namespace game
