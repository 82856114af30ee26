/*
 * Gives the interface components their JSON settings and decides what a press on them does. A
 * binding is kept as a target and a method name: loading checks the name, and invoking sends it to
 * whatever object the target yields at that moment. Buttons and triggers combine their own
 * switches with one shared test of whether the object is live, and report their bindings through
 * show_bindings. An event trigger also remembers being held between its down and up calls, which
 * element_held reads.
 */
#include "engine/render/ui.hpp"

#include "engine/core/component_info.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/json.hpp"
#include "engine/core/registry.hpp"
#include "engine/render/axis_button.hpp"
#include "engine/render/image_files.hpp"
#include "engine/render/ui_layout.hpp"

namespace eng {
namespace {

// An object whose destruction has been requested no longer counts, even while it still exists, so
// it takes no press in the meantime.
bool object_live(const Component& c) {
    return c.enabled() && !c.removed() && c.object().active_in_hierarchy() &&
           !c.object().destroy_requested();
}

} // namespace

void FieldCodec<Binding>::load(const Json& v, Binding& out, LoadContext& ctx) {
    // The order of the tests matters: `method` is looked up only once `v` is known to be an object
    // that contains it.
    if (!v.is_object() || !v.contains("method") || !v["method"].is_string())
        ctx.fail("each binding needs a \"method\" string");
    // Clears what `out` held before, so a binding written without a target does not keep an
    // earlier one.
    out = Binding{};
    for (auto& [key, value] : v.items()) {
        if (key == "target")
            FieldCodec<ObjectRef>::load(value, out.target, ctx);
        else if (key == "method")
            out.method = value.get<std::string>();
        else
            ctx.fail("unknown binding key \"" + key + "\" (target, method)");
    }
    // Runs after the loop, so the name is checked wherever its key stood in the object.
    method_name()(out.method, ctx);
}

void FieldCodec<Binding>::dump(const Binding& v, Json& out) {
    out = Json::object();
    FieldCodec<ObjectRef>::dump(v.target, out["target"]);
    out["method"] = v.method;
}

void FieldCodec<Key>::load(const Json& v, Key& out, LoadContext& ctx) {
    std::string name;
    FieldCodec<std::string>::load(v, name, ctx);
    auto key = key_from_name(name);
    if (!key) ctx.fail("unknown key \"" + name + "\" (" + key_names() + ")");
    out = *key;
}

void FieldCodec<Key>::dump(const Key& v, Json& out) {
    out = std::string(key_name(v));
}

void Binding::invoke() const {
    // The target is resolved at each call; when it yields no object, the call does nothing.
    if (GameObject* o = target.get()) o->send(method);
}

void show_bindings(const std::vector<Binding>& list, const std::string& field,
                   const std::function<void(const BindingSite&)>& fn) {
    // The index counts from 0: the second binding of "button.on_press" is shown as
    // "button.on_press[1]". The target is passed on even when it is null.
    for (std::size_t i = 0; i < list.size(); ++i)
        fn({list[i].target.get(), list[i].method, field + "[" + std::to_string(i) + "]"});
}

// --- canvas

void Canvas::describe(ComponentInfo<Canvas>& c) {
    c.field("order", &Canvas::order);
}

// --- image

void UiImage::describe(ComponentInfo<UiImage>& c) {
    c.field("sprite", &UiImage::sprite, image_file())
        .field("color", &UiImage::color)
        .field("size", &UiImage::size, not_below(0))
        .shown("size", [](const UiImage& i) { return i.drawn_size(); })
        .field("pivot", &UiImage::pivot)
        .field("block", &UiImage::block)
        .enabled_setting();
}

Vec2 UiImage::drawn_size() const {
    // Tests whether a size is set, not its value, so a size of 0 x 0 is kept. An image with
    // neither a set nor a natural size is 1 x 1 view units.
    if (size) return *size;
    return natural_size(object().engine().assets(), sprite).value_or(Vec2{1, 1});
}

// --- text

void UiText::describe(ComponentInfo<UiText>& c) {
    // The JSON key "size" sets `font_size`, which must be above 0, while `width` may be 0 for
    // unwrapped text.
    c.field("text", &UiText::text)
        .field("size", &UiText::font_size, above(0))
        .field("color", &UiText::color)
        .field("width", &UiText::width, not_below(0))
        .field("align", &UiText::align, one_of({"center", "left", "right"}))
        .field("bold", &UiText::bold)
        .enabled_setting()
        .shown_alone("text");
}

// --- button

void UiButton::describe(ComponentInfo<UiButton>& c) {
    c.field("interactable", &UiButton::interactable)
        .field("on_press", &UiButton::on_press)
        .field("size", &UiButton::size, not_below(0))
        .field("disabled_tint", &UiButton::disabled_tint)
        .field("pressed_tint", &UiButton::pressed_tint)
        .field("pressed_scale", &UiButton::pressed_scale, above(0))
        .field("key", &UiButton::key)
        .enabled_setting();
}

bool UiButton::pressable() const {
    return interactable && object_live(*this);
}

void UiButton::for_each_binding(const std::function<void(const BindingSite&)>& fn) const {
    show_bindings(on_press, "button.on_press", fn);
}

// --- event trigger

void EventTrigger::describe(ComponentInfo<EventTrigger>& c) {
    c.field("pointer_down", &EventTrigger::pointer_down)
        .field("pointer_up", &EventTrigger::pointer_up)
        .field("key", &EventTrigger::key)
        .enabled_setting()
        .shown("held", [](const EventTrigger& t) { return t.held(); });
}

bool EventTrigger::pressable() const {
    return object_live(*this);
}

void EventTrigger::for_each_binding(const std::function<void(const BindingSite&)>& fn) const {
    show_bindings(pointer_down, "event_trigger.pointer_down", fn);
    show_bindings(pointer_up, "event_trigger.pointer_up", fn);
}

void EventTrigger::call_down() {
    // Set before the bindings run, so a method they call already sees the element as held. Whether
    // the element is pressable is not tested here.
    held_ = true;
    for (const Binding& b : pointer_down)
        b.invoke();
}

void EventTrigger::call_up() {
    // Cleared first, so the pointer-up bindings already see the element as released.
    held_ = false;
    for (const Binding& b : pointer_up)
        b.invoke();
}

bool element_held(const GameObject& object) {
    const auto* trigger = object.get<EventTrigger>();
    const auto* axis = object.get<AxisButton>();
    // Either component may be absent; an object with neither is not held.
    return (trigger && trigger->held()) || (axis && axis->driving());
}

// --- toolkit button

void ToolkitButton::describe(ComponentInfo<ToolkitButton>& c) {
    // The toolkit's own switch, not the component's.
    c.field("enabled", &ToolkitButton::button_enabled).field("on_press", &ToolkitButton::on_press);
}

// Both switches must be on: `button_enabled`, which JSON calls "enabled", and the component's own,
// which object_live tests.
bool ToolkitButton::pressable() const {
    return button_enabled && object_live(*this);
}

void ToolkitButton::for_each_binding(const std::function<void(const BindingSite&)>& fn) const {
    show_bindings(on_press, "toolkit_button.on_press", fn);
}

} // namespace eng
