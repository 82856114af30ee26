#pragma once
// The site's rover camera: "Main Camera"'s SmoothFollow2D, which the laser, the camera-stop
// zone and the automatic drives switch on and off.

namespace game {

/// Turns the rover camera on or off.
void set_rover_camera(bool on);

} // namespace game
