/*
 * Builds the table of named switches for tests to loop over; two change the object's UiButton, the
 * third the object itself.
 */
#include "render_scene.hpp"

#include "engine/render/ui.hpp"

namespace test {

std::vector<SwitchOff> ways_to_switch_off_a_button() {
    return {
        {"not interactable",
         [](eng::GameObject& o) { o.require<eng::UiButton>().interactable = false; }},
        {"button disabled",
         [](eng::GameObject& o) { o.require<eng::UiButton>().set_enabled(false); }},
        {"inactive", [](eng::GameObject& o) { o.set_active(false); }},
    };
}

} // namespace test
