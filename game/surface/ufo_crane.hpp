#pragma once
// The UFO crane, worked the same way in both scenes that have one: its five light beams
// "UfoLightBeam1".."UfoLightBeam5", its main beam "UfoMainBeam" that the stones react to, and
// the end of a lift.

#include "engine/core/contract.hpp"
#include "engine/core/message.hpp"

namespace eng {
class GameObject;
}

namespace game {

/// The five light beams grow to (1, 1) over 1 s, started in order 1 to 5; the fifth's
/// completion is the script's step `then` (its `MainLezer`).
void crane_light_beams_on(const eng::Message& then);

/// The main beam grows to (0.67, 0.46) over 1 s.
void crane_main_beam_on();

/// The light beams shrink over 1 s, the middle one (3) to (0, 1) and the others to (0, 0);
/// the main beam shrinks to (0, 0) over 1 s after 0.3 s.
void crane_beams_off();

/// The end of a lift, in this order: the direction buttons "UfoLeft", "UfoRight", "UfoUp"
/// and "UfoDown" are switched off (the button components themselves) and then hidden; the
/// crane loses its 2D body and its 2D box collider, and "Main Camera" its `Follow`; the
/// completion cheer plays and the beams go out.
template <class Follow>
void end_crane_lift(eng::GameObject& crane);

/// What the crane reaches by name, for the contracts of the scripts that work it: the beams,
/// the direction buttons and "Main Camera".
eng::Reaches crane_reaches();

} // namespace game
