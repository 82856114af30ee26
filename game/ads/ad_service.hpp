#pragma once
// How scene scripts reach the ad service: through its one instance, when it exists.

#include "game/ads/mob_ads_network.hpp"

namespace game {

/// The ad service; ends the current step with an error when there is none.
MobAdsNetwork& ad_service();

} // namespace game
