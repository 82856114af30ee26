#pragma once
// The UFO crane's beams, switched on and off the same way wherever the crane works: five
// light beams "UfoLightBeam1".."UfoLightBeam5" and the main beam "UfoMainBeam" that the
// stones react to.

#include "engine/core/game_object.hpp"

namespace game {

/// The five light beams grow to (1, 1) over 1 s, started in order 1 to 5; the fifth's
/// completion calls `MainLezer` on `script`.
void crane_light_beams_on(eng::GameObject& script);

/// The main beam grows to (0.67, 0.46) over 1 s.
void crane_main_beam_on();

/// The light beams shrink over 1 s, the middle one (3) to (0, 1) and the others to (0, 0);
/// the main beam shrinks to (0, 0) over 1 s after 0.3 s.
void crane_beams_off();

} // namespace game
