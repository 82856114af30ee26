#pragma once
// The rate-the-game prompt as the scenes use it.

#include "engine/core/contract.hpp"

namespace game {

/// Offers the prompt if its own conditions allow. The box collider of "boxcol" is switched on
/// while the prompt shows and off when it does not, so it blocks presses meanwhile.
void offer_rating_prompt();

/// Shows the prompt now, whatever its conditions (the player pressed a rate button).
void ask_for_rating();

/// Counts one custom event towards the prompt's conditions.
void count_rating_event();

/// What offering the prompt reaches by name, for the contracts of the scripts that do.
eng::Reaches rating_prompt_reaches();

} // namespace game
