/*
 * Passes a press straight on to ask_for_rating.
 */
#include "game/ads/rate_button.hpp"

#include "game/ads/rating.hpp"

namespace game {

void RateButton::AskForRating() {
    ask_for_rating();
}

} // namespace game
