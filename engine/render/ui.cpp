#include "engine/render/ui.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/json.hpp"
#include "engine/render/image_files.hpp"
#include "engine/render/settings_reader.hpp"
#include "engine/render/ui_layout.hpp"

namespace eng {
namespace {

void load_bindings(const Json& v, std::vector<Binding>& out, LoadContext& ctx) {
    if (!v.is_array()) ctx.fail("expected an array of {\"target\": ..., \"method\": ...}");
    out.assign(v.size(), Binding{});
    for (std::size_t i = 0; i < v.size(); ++i) {
        const Json& b = v[i];
        if (!b.is_object() || !b.contains("method") || !b["method"].is_string())
            ctx.fail("each binding needs a \"method\" string");
        for (auto& [key, value] : b.items()) {
            if (key == "target")
                FieldCodec<ObjectRef>::load(value, out[i].target, ctx);
            else if (key == "method")
                out[i].method = value.get<std::string>();
            else
                ctx.fail("unknown binding key \"" + key + "\" (target, method)");
        }
    }
}

bool read_size(const Json& v, std::optional<Vec2>& out, LoadContext& ctx) {
    Vec2 s;
    read_field(v, s, ctx);
    if (s.x < 0 || s.y < 0) ctx.fail("a size cannot be negative");
    out = s;
    return true;
}

bool read_enabled(const Json& v, Component& c, LoadContext& ctx) {
    bool on = true;
    read_field(v, on, ctx);
    c.set_enabled(on);
    return true;
}

bool object_live(const Component& c) {
    return c.enabled() && !c.removed() && c.object().active_in_hierarchy() &&
           !c.object().destroy_requested();
}

} // namespace

void Binding::invoke() const {
    if (GameObject* o = target.get()) o->send(method);
}

// --- canvas

void Canvas::load(const Json& v, LoadContext& ctx) {
    read_settings(v, ctx, "canvas", "order", [&](const std::string& key, const Json& value) {
        return key == "order" && read_field(value, order, ctx);
    });
}

void Canvas::copy_from(const Component& other) {
    Component::copy_from(other);
    order = static_cast<const Canvas&>(other).order;
}

// --- image

void UiImage::load(const Json& v, LoadContext& ctx) {
    read_settings(v, ctx, "image", "sprite, color, size, block, enabled",
                  [&](const std::string& key, const Json& value) {
                      if (key == "sprite") return read_field(value, sprite, ctx);
                      if (key == "color") return read_field(value, color, ctx);
                      if (key == "size") return read_size(value, size, ctx);
                      if (key == "block") return read_field(value, block, ctx);
                      if (key == "enabled") return read_enabled(value, *this, ctx);
                      return false;
                  });
}

void UiImage::dump(Json& o) const {
    o["image"] = {{"color", to_json(color)}, {"sprite", sprite}};
}

void UiImage::copy_from(const Component& other) {
    Component::copy_from(other);
    auto& i = static_cast<const UiImage&>(other);
    sprite = i.sprite;
    color = i.color;
    size = i.size;
    block = i.block;
}

Vec2 UiImage::drawn_size() const {
    if (size) return *size;
    return natural_size(object().engine().assets(), sprite).value_or(Vec2{1, 1});
}

// --- text

void UiText::load(const Json& v, LoadContext& ctx) {
    read_settings(v, ctx, "text", "text, size, color, width, align, bold, enabled",
                  [&](const std::string& key, const Json& value) {
                      if (key == "text") return read_field(value, text, ctx);
                      if (key == "size") return read_field(value, font_size, ctx);
                      if (key == "color") return read_field(value, color, ctx);
                      if (key == "width") return read_field(value, width, ctx);
                      if (key == "bold") return read_field(value, bold, ctx);
                      if (key == "enabled") return read_enabled(value, *this, ctx);
                      if (key == "align") {
                          read_field(value, align, ctx);
                          if (align != "center" && align != "left" && align != "right")
                              ctx.fail("expected \"center\", \"left\" or \"right\"");
                          return true;
                      }
                      return false;
                  });
    if (font_size <= 0) ctx.fail("text.size must be above 0");
}

void UiText::dump(Json& o) const {
    o["text"] = text;
}

void UiText::copy_from(const Component& other) {
    Component::copy_from(other);
    auto& t = static_cast<const UiText&>(other);
    text = t.text;
    font_size = t.font_size;
    color = t.color;
    width = t.width;
    align = t.align;
    bold = t.bold;
}

// --- button

void UiButton::load(const Json& v, LoadContext& ctx) {
    read_settings(v, ctx, "button", "interactable, on_press, size, disabled_tint, enabled",
                  [&](const std::string& key, const Json& value) {
                      if (key == "interactable") return read_field(value, interactable, ctx);
                      if (key == "size") return read_size(value, size, ctx);
                      if (key == "disabled_tint") {
                          Color tint;
                          read_field(value, tint, ctx);
                          disabled_tint = tint;
                          return true;
                      }
                      if (key == "enabled") return read_enabled(value, *this, ctx);
                      if (key == "on_press") {
                          load_bindings(value, on_press, ctx);
                          return true;
                      }
                      return false;
                  });
}

void UiButton::dump(Json& o) const {
    o["button"] = {{"interactable", interactable}, {"enabled", enabled()}};
}

void UiButton::copy_from(const Component& other) {
    Component::copy_from(other);
    auto& b = static_cast<const UiButton&>(other);
    interactable = b.interactable;
    on_press = b.on_press;
    size = b.size;
    disabled_tint = b.disabled_tint;
}

bool UiButton::pressable() const {
    return interactable && object_live(*this);
}

// --- event trigger

void EventTrigger::load(const Json& v, LoadContext& ctx) {
    read_settings(v, ctx, "event_trigger", "pointer_down, pointer_up, key, enabled",
                  [&](const std::string& key, const Json& value) {
                      if (key == "enabled") return read_enabled(value, *this, ctx);
                      if (key == "key") {
                          std::string name;
                          read_field(value, name, ctx);
                          this->key = key_from_name(name);
                          if (!this->key)
                              ctx.fail("unknown key \"" + name +
                                       "\" (escape, left, right, up, down, space)");
                          return true;
                      }
                      if (key == "pointer_down")
                          load_bindings(value, pointer_down, ctx);
                      else if (key == "pointer_up")
                          load_bindings(value, pointer_up, ctx);
                      else
                          return false;
                      return true;
                  });
}

void EventTrigger::dump(Json& o) const {
    o["event_trigger"] = {{"enabled", enabled()}};
}

void EventTrigger::copy_from(const Component& other) {
    Component::copy_from(other);
    auto& t = static_cast<const EventTrigger&>(other);
    pointer_down = t.pointer_down;
    pointer_up = t.pointer_up;
    key = t.key;
}

bool EventTrigger::pressable() const {
    return object_live(*this);
}

void EventTrigger::call_down() const {
    for (const Binding& b : pointer_down)
        b.invoke();
}

void EventTrigger::call_up() const {
    for (const Binding& b : pointer_up)
        b.invoke();
}

// --- toolkit button

void ToolkitButton::load(const Json& v, LoadContext& ctx) {
    read_settings(v, ctx, "toolkit_button", "enabled, on_press",
                  [&](const std::string& key, const Json& value) {
                      if (key == "enabled") return read_field(value, button_enabled, ctx);
                      if (key == "on_press") {
                          load_bindings(value, on_press, ctx);
                          return true;
                      }
                      return false;
                  });
}

void ToolkitButton::dump(Json& o) const {
    o["toolkit_button"] = {{"enabled", button_enabled}};
}

void ToolkitButton::copy_from(const Component& other) {
    Component::copy_from(other);
    auto& b = static_cast<const ToolkitButton&>(other);
    button_enabled = b.button_enabled;
    on_press = b.on_press;
}

bool ToolkitButton::pressable() const {
    return button_enabled && object_live(*this);
}

} // namespace eng
