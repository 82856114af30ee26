/*
 * Finds scene objects by name on the current engine and switches their components, keeping no
 * references between calls.
 */
#include "game/surface/site_controls.hpp"

#include "engine/core/engine.hpp"
#include "engine/render/ui.hpp"
#include "game/shell/follow/smooth_follow.hpp"

namespace game {

void set_rover_camera(bool on) {
    eng::current_engine().require("Main Camera").require<SmoothFollow2D>().set_enabled(on);
}

void set_buttons_usable(std::initializer_list<const char*> names, bool usable) {
    for (const char* name : names) {
        eng::GameObject& button = eng::current_engine().require(name);
        button.require<eng::UiButton>().interactable = usable;
        // The trigger has its own enabled state, which setting `interactable` does not touch here.
        button.require<eng::EventTrigger>().set_enabled(usable);
    }
}

} // namespace game
