#include "engine/render/axis_button.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/json.hpp"
#include "engine/render/settings_reader.hpp"
#include "engine/render/ui.hpp"

namespace eng {

void AxisButton::load(const Json& v, LoadContext& ctx) {
    read_settings(v, ctx, "axis_button", "axis, value, enabled",
                  [&](const std::string& key, const Json& item) {
                      if (key == "axis") {
                          read_field(item, axis, ctx);
                          if (axis != "Horizontal" && axis != "Vertical")
                              ctx.fail("expected \"Horizontal\" or \"Vertical\"");
                          return true;
                      }
                      if (key == "value") {
                          read_field(item, value, ctx);
                          if (!(value >= -1 && value <= 1)) ctx.fail("expected a value in -1..1");
                          return true;
                      }
                      if (key == "enabled") {
                          bool on = true;
                          read_field(item, on, ctx);
                          set_enabled(on);
                          return true;
                      }
                      return false;
                  });
}

void AxisButton::dump(Json& o) const {
    o["axis_button"] = {{"axis", axis}, {"value", value}, {"held", driving()}};
}

void AxisButton::copy_from(const Component& other) {
    Component::copy_from(other);
    auto& a = static_cast<const AxisButton&>(other);
    axis = a.axis;
    value = a.value;
}

bool AxisButton::pressable() const {
    const GameObject& o = object();
    if (!enabled() || removed() || !o.active_in_hierarchy() || o.destroy_requested()) return false;
    const auto* button = o.get<UiButton>();
    return !button || button->pressable();
}

void AxisButton::press() {
    ObjectRef self(&object());
    hold_ = object().engine().input.hold_axis(axis, value, [self] {
        GameObject* o = self.get();
        auto* a = o ? o->get<AxisButton>() : nullptr;
        return a && a->driving();
    });
}

void AxisButton::release() {
    if (hold_ == 0) return;
    object().engine().input.release_axis(hold_);
    hold_ = 0;
}

void AxisButton::detached() {
    release();
}

} // namespace eng
