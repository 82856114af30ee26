/*
 * Looks up each button by name on every call and keeps no state; the components being switched
 * must be present.
 */
#include "game/shell/button_switches.hpp"

#include "engine/core/game_object.hpp"
#include "engine/render/ui.hpp"
#include "game/shell/scene_lookup.hpp"

namespace game {

void set_buttons_usable(std::initializer_list<const char*> names, bool usable) {
    for (const char* name : names) {
        eng::GameObject& button = named(name);
        button.require<eng::UiButton>().interactable = usable;
        button.require<eng::EventTrigger>().set_enabled(usable);
    }
}

void set_buttons_shown(std::initializer_list<const char*> names, bool shown) {
    // Only the colour changes, so a hidden button stays usable until set_buttons_usable turns it
    // off.
    for (const char* name : names)
        named(name).require<eng::UiImage>().color = {1, 1, 1, shown ? 1.0f : 0.0f};
}

} // namespace game
