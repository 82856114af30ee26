#pragma once
// Screen-space interface elements. A Canvas root lays its children over the camera's
// picture: a child's position is in view units from the centre of the picture (the view is
// 10 units high, like the camera's), whatever the camera does. UI is drawn above sprites and
// takes the pointer first.

#include "engine/core/component.hpp"
#include "engine/core/field_codec.hpp"
#include "engine/core/object_ref.hpp"
#include "engine/core/tintable.hpp"
#include "engine/input/keys.hpp"
#include "engine/render/camera.hpp"

#include <optional>
#include <string>
#include <vector>

namespace eng {

/// A method called by name on an object's behaviours (button presses, event triggers).
struct Binding {
    ObjectRef target;
    std::string method;
    void invoke() const;
};

/// Shows each binding of a list, set under `field` ("button.on_press"), to `fn`.
void show_bindings(const std::vector<Binding>& list, const std::string& field,
                   const std::function<void(const BindingSite&)>& fn);

template <>
struct RefVisitor<Binding> {
    static constexpr bool any = true;
    static void visit(Binding& b, const RefVisit& fn) { fn(b.target); }
};

/// A key by name: "escape", "left", "right", "up", "down", "space" or "enter".
template <>
struct FieldCodec<Key> {
    static void load(const Json& v, Key& out, LoadContext& ctx);
    static void dump(const Key& v, Json& out);
};

/// {"target": {"ref": ...}, "method": "Name"}.
template <>
struct FieldCodec<Binding> {
    static void load(const Json& v, Binding& out, LoadContext& ctx);
    static void dump(const Binding& v, Json& out);
};

class Canvas : public Component {
  public:
    std::string_view kind() const override { return "canvas"; }
    static void describe(ComponentInfo<Canvas>& c);
    /// Drawing order among canvases (higher in front).
    int order = 0;
};

/// A UI image: sprite and colour over a rectangle of `size` view units.
class UiImage : public Component, public Tintable {
  public:
    std::string_view kind() const override { return "image"; }
    static void describe(ComponentInfo<UiImage>& c);
    Color tint() const override { return color; }
    void set_tint(Color c) override { color = c; }

    std::string sprite;
    Color color{};
    /// Size in view units; unset: the sprite's own size.
    std::optional<Vec2> size;
    /// The point of the image that sits on the object's place: (0, 0) bottom left, (1, 1) top
    /// right (a bar that grows from its left end).
    Vec2 pivot{0.5f, 0.5f};
    /// Swallows presses that reach it, so nothing below gets them (backdrops, overlays).
    bool block = false;
    Vec2 drawn_size() const;
};

/// A UI text drawn with the font, centred on its object.
class UiText : public Component, public Tintable {
  public:
    std::string_view kind() const override { return "text"; }
    static void describe(ComponentInfo<UiText>& c);
    Color tint() const override { return color; }
    void set_tint(Color c) override { color = c; }

    std::string text;
    /// Letter height in view units.
    float font_size = 0.5f;
    Color color{};
    /// Wrap width in view units (0: one line).
    float width = 0;
    /// "center", "left" or "right".
    std::string align = "center";
    bool bold = true;
};

/// A pressable UI element: a press that goes down and comes up on it calls its binding.
class UiButton : public Component {
  public:
    std::string_view kind() const override { return "button"; }
    static void describe(ComponentInfo<UiButton>& c);

    bool interactable = true;
    std::vector<Binding> on_press;
    /// Size of the pressable rectangle in view units (default: the image's size).
    std::optional<Vec2> size;
    /// Multiplies the image's colour while the button is not interactable (unset: no change).
    std::optional<Color> disabled_tint;
    /// The pressed look, while a press holds the element (its event trigger or direction
    /// button): the image's colour multiplied by `pressed_tint` and its size by
    /// `pressed_scale`.
    std::optional<Color> pressed_tint;
    float pressed_scale = 1;
    /// Pressing this key presses the button, when it takes a press (see UiKeys).
    std::optional<Key> key;
    /// Pressable: its object active, the component enabled and the button interactable.
    bool pressable() const;
    void for_each_binding(const std::function<void(const BindingSite&)>& fn) const override;
};

/// Pointer-down and pointer-up bindings of a UI element (held buttons). A key may stand in
/// for the pointer on the desktop: it calls the same bindings, under the same conditions.
class EventTrigger : public Component {
  public:
    std::string_view kind() const override { return "event_trigger"; }
    static void describe(ComponentInfo<EventTrigger>& c);

    std::vector<Binding> pointer_down;
    std::vector<Binding> pointer_up;
    /// Pressing this key is a press of the element, releasing it the release (see UiKeys).
    std::optional<Key> key;
    bool pressable() const;
    /// Calls the pointer-down or the pointer-up bindings.
    void call_down();
    void call_up();
    /// Between a pointer-down and its pointer-up.
    bool held() const { return held_; }
    void for_each_binding(const std::function<void(const BindingSite&)>& fn) const override;

  private:
    bool held_ = false;
};

/// Whether a press holds the element now: its event trigger or its direction button.
bool element_held(const GameObject& object);

/// The sprite-button toolkit's button: a sprite that can be switched between enabled and
/// disabled (greyed and unpressable).
class ToolkitButton : public Component {
  public:
    std::string_view kind() const override { return "toolkit_button"; }
    static void describe(ComponentInfo<ToolkitButton>& c);
    bool button_enabled = true;
    std::vector<Binding> on_press;
    /// Pressable: its object active, the component and the toolkit button enabled.
    bool pressable() const;
    void for_each_binding(const std::function<void(const BindingSite&)>& fn) const override;
};

/// The view-unit rectangle of a UI element in world units of the main camera (for presses
/// and scenarios): its centre and size. Null when the object is not under a canvas.
std::optional<Rect> ui_world_rect(const GameObject& object);

} // namespace eng
