/*
 * Turns a press into a hold on an input axis: press() registers the hold along with a callback
 * that tells whether the button still drives it, and release() or detaching gives the hold back.
 */
#include "engine/render/axis_button.hpp"

#include "engine/core/component_info.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/json.hpp"
#include "engine/render/ui.hpp"

namespace eng {

void AxisButton::describe(ComponentInfo<AxisButton>& c) {
    c.field("axis", &AxisButton::axis, one_of({"Horizontal", "Vertical"}))
        .field("value", &AxisButton::value, in_range(-1, 1))
        .enabled_setting()
        .shown("held", [](const AxisButton& a) { return a.driving(); });
}

bool AxisButton::pressable() const {
    const GameObject& o = object();
    if (!enabled() || removed() || !o.active_in_hierarchy() || o.destroy_requested()) return false;
    const auto* button = o.get<UiButton>();
    return !button || button->pressable();
}

void AxisButton::press() {
    // The callback finds the button again through this reference rather than keeping `this`, so a
    // null object or missing component reads as not driving.
    ObjectRef self(&object());
    hold_ = object().engine().input.hold_axis(axis, value, [self] {
        GameObject* o = self.get();
        auto* a = o ? o->get<AxisButton>() : nullptr;
        return a && a->driving();
    });
}

void AxisButton::release() {
    // Zero means no hold, so detaching after a release does nothing.
    if (hold_ == 0) return;
    object().engine().input.release_axis(hold_);
    hold_ = 0;
}

void AxisButton::detached() {
    release();
}

} // namespace eng
