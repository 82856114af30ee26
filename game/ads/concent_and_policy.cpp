/*
 * Starts the ads at once when an answer is stored under "ConsentSet", and otherwise shows the
 * panel until choose() stores 1 or 0 and starts them.
 */
#include "game/ads/concent_and_policy.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/prefs.hpp"
#include "game/ads/ad_service.hpp"
#include "game/shell/scene_lookup.hpp"

namespace game {

void ConcentAndPolicy::start() {
    if (engine().prefs.has("ConsentSet")) {
        ad_service().InitializeAds();
        (*consentPanel).set_active(false);
    } else {
        (*consentPanel).set_active(true);
    }
}

void ConcentAndPolicy::choose(int consent) {
    // Stored before InitializeAds(), which reads the answer for the mediation consent.
    engine().prefs.set("ConsentSet", consent);
    (*consentPanel).set_active(false);
    ad_service().InitializeAds();
}

void ConcentAndPolicy::Accept() {
    choose(1);
}
void ConcentAndPolicy::Decline() {
    choose(0);
}
void ConcentAndPolicy::ShowPrivacy() {
    (*privacyPanel).set_active(true);
}
void ConcentAndPolicy::PrivacyOkay() {
    (*privacyPanel).set_active(false);
}

} // namespace game
