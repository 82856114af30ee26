#pragma once
// Switching a scene's buttons by name: usable or not (a held button answers through its
// event trigger, so both go together), shown or hidden (its image).

#include <initializer_list>

namespace game {

/// Makes each named button usable or not: its button's interactable state and its event
/// trigger, button by button in the order given.
void set_buttons_usable(std::initializer_list<const char*> names, bool usable);

/// Shows each named button's image (white, opaque) or hides it (white, clear).
void set_buttons_shown(std::initializer_list<const char*> names, bool shown);

} // namespace game
