#pragma once
// The site's rover camera: "Main Camera"'s SmoothFollow2D, which the laser, the camera-stop
// zone and the automatic drives switch on and off.

#include "engine/core/contract.hpp"

namespace game {

/// Turns the rover camera on or off.
void set_rover_camera(bool on);

/// What the rover camera reaches by name, for the contracts of the scripts that switch it.
eng::Reaches rover_camera_reaches();

} // namespace game
