/*
 * Switches the steering controls and decides when the carried object may be set down. A turn's
 * start and end go through set_steering_buttons, while placement_test, run each frame of the turn,
 * keeps PlaceBtn in step with the object's position.
 */
#include "game/building/steering_buttons.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/render/ui.hpp"
#include "game/shell/button_switches.hpp"
#include "game/shell/drag_shape.hpp"
#include "game/shell/scene_lookup.hpp"

namespace game {
namespace {

constexpr const char* kDirectionButtons[] = {"LeftBtn", "RightBtn", "UpBtn", "DownBtn"};

} // namespace

void set_direction_buttons(bool interactable) {
    for (const char* name : kDirectionButtons)
        named(name).require<eng::UiButton>().interactable = interactable;
}

void show_steering_buttons(bool shown) {
    set_buttons_shown({"LeftBtn", "RightBtn", "UpBtn", "DownBtn", "PlaceBtn"}, shown);
}

// PlaceBtn is shown or hidden here too, but whether it can be used is left to set_place_button.
void set_steering_buttons(bool on) {
    set_direction_buttons(on);
    show_steering_buttons(on);
}

void set_place_button(bool usable) {
    set_buttons_usable({"PlaceBtn"}, usable);
}

eng::Reaches steering_buttons_reaches() {
    eng::Reaches out;
    for (const char* name : kDirectionButtons)
        out.push_back(eng::reach<eng::UiButton, eng::UiImage>(name));
    out.push_back(eng::reach<eng::UiButton, eng::EventTrigger, eng::UiImage>("PlaceBtn"));
    return out;
}

bool placement_test(const eng::GameObject& carried, const eng::GameObject& place) {
    // Both axes must fit: with the place at x 2.0, an object at 2.4 passes and one at 2.5 does
    // not.
    const bool fits =
        DropWindow::around(place.position(), kPlacementReach).admits(carried.position());
    set_place_button(fits);
    if (fits) eng::log::info("Yes");
    return fits;
}

} // namespace game
