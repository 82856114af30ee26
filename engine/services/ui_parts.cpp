/*
 * Assembles UI from engine objects and registered component kinds. add_kind makes a component by
 * its key and attaches it to an object, and the other helpers fill in its fields. References
 * returned from here point at things the engine's objects own, so they are for setting up and not
 * for keeping. A label is a child object with a text on it; a button with an action carries a
 * second component, PressAction, on the same object.
 */
#include "engine/services/ui_parts.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/errors.hpp"
#include "engine/core/json.hpp"
#include "engine/core/registry.hpp"
#include "engine/render/ui.hpp"
#include "engine/services/press_action.hpp"

namespace eng {
namespace {

// Made through the registry of component kinds, like a scene file would make them, so that
// services depend only on the UI's interface.
template <class T>
T& add_kind(GameObject& object, std::string_view key) {
    const Registry::ComponentKind* kind = registry().component(key);
    if (!kind) abort_step("the UI component kind \"" + std::string(key) + "\" is not registered");
    std::unique_ptr<Component> c = kind->factory();
    // The cast below is unchecked. This catches a factory whose component reports another kind,
    // but pairing T with the right key is up to the caller.
    if (c->kind() != key) abort_step("the component kind \"" + std::string(key) + "\" is not UI");
    return static_cast<T&>(object.add_component(std::move(c)));
}

} // namespace

GameObject& make_ui_root(Engine& engine, const std::string& name, int order) {
    GameObject& root = engine.create_object(name);
    root.keep_across_scenes();
    add_kind<Canvas>(root, "canvas").order = order;
    return root;
}

GameObject& make_ui_child(GameObject& parent, const std::string& name, Vec2 position) {
    GameObject& child = parent.engine().create_object(name, &parent);
    child.set_local_position({position.x, position.y, 0});
    return child;
}

void add_ui_image(GameObject& object, const std::string& sprite, Vec2 size, Color color) {
    auto& image = add_kind<UiImage>(object, "image");
    image.sprite = sprite;
    image.size = size;
    image.color = color;
}

UiText& add_ui_text(GameObject& object, const std::string& text, float font_size) {
    auto& t = add_kind<UiText>(object, "text");
    t.text = text;
    t.font_size = font_size;
    return t;
}

UiText& add_ui_label(GameObject& parent, const std::string& name, Vec2 position,
                     const std::string& text, float font_size, Color color) {
    UiText& t = add_ui_text(make_ui_child(parent, name, position), text, font_size);
    t.color = color;
    return t;
}

void add_ui_button(GameObject& object, Vec2 size, std::function<void()> action) {
    auto& button = add_kind<UiButton>(object, "button");
    button.size = size;
    if (!action) return;
    object.add<PressAction>().action = std::move(action);
    // The press finds its target by method name, so this string must match the one
    // PressAction::describe registers.
    button.on_press.push_back({.target = ObjectRef(&object), .method = "press"});
}

} // namespace eng
