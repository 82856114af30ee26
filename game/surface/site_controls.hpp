#pragma once
// What the site's scripts switch together: the rover camera and the drive buttons.

#include <initializer_list>

namespace game {

/// Turns the rover camera ("Main Camera"'s SmoothFollow2D) on or off.
void set_rover_camera(bool on);

/// Makes each named drive button usable or not: its button's interactable state and its
/// event trigger, in the order given.
void set_buttons_usable(std::initializer_list<const char*> names, bool usable);

} // namespace game
