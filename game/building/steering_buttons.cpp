#include "game/building/steering_buttons.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/render/ui.hpp"
#include "game/shell/drag_shape.hpp"

namespace game {
namespace {

constexpr const char* kDirectionButtons[] = {"LeftBtn", "RightBtn", "UpBtn", "DownBtn"};

eng::GameObject& named(const char* name) {
    return eng::current_engine().require(name);
}

} // namespace

void set_direction_buttons(bool interactable) {
    for (const char* name : kDirectionButtons)
        named(name).require<eng::UiButton>().interactable = interactable;
}

void show_steering_buttons(bool shown) {
    const eng::Color c{1, 1, 1, shown ? 1.0f : 0.0f};
    for (const char* name : kDirectionButtons)
        named(name).require<eng::UiImage>().color = c;
    named("PlaceBtn").require<eng::UiImage>().color = c;
}

void set_steering_buttons(bool on) {
    set_direction_buttons(on);
    show_steering_buttons(on);
}

void set_place_button(bool usable) {
    eng::GameObject& place = named("PlaceBtn");
    place.require<eng::UiButton>().interactable = usable;
    place.require<eng::EventTrigger>().set_enabled(usable);
}

void placement_test(const eng::GameObject& carried, const eng::GameObject& place) {
    const bool fits =
        DropWindow::around(place.position(), kPlacementReach).admits(carried.position());
    set_place_button(fits);
    if (fits) eng::log::info("Yes");
}

} // namespace game
