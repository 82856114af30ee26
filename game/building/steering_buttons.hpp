#pragma once
// The controls of the scenes where the player steers a UFO onto a marked place: the four
// direction buttons "LeftBtn", "RightBtn", "UpBtn", "DownBtn" and the place button
// "PlaceBtn", which is usable only while the carried object is over its place.

#include "engine/core/contract.hpp"

namespace eng {
class GameObject;
}

namespace game {

/// Makes the four direction buttons interactable or not.
void set_direction_buttons(bool interactable);
/// Shows or hides the four direction buttons and the place button (their images' alpha).
void show_steering_buttons(bool shown);
/// Both, as a steering turn begins or ends: the direction buttons, then the images.
void set_steering_buttons(bool on);

/// Makes "PlaceBtn" usable or not: its button's interactable state and its event trigger.
void set_place_button(bool usable);

/// What the steering controls reach by name, for the contracts of the scripts that use them.
eng::Reaches steering_buttons_reaches();

/// How far from its place, on either axis, an object may be set down (strictly less).
inline constexpr float kPlacementReach = 0.5f;

/// One frame of the placement test: "PlaceBtn" is usable exactly while `carried` lies
/// strictly within kPlacementReach of `place` on both axes, and "Yes" is logged while it is.
/// Returns whether it is.
bool placement_test(const eng::GameObject& carried, const eng::GameObject& place);

} // namespace game
