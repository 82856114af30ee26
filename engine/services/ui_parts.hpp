#pragma once
// Screen-space UI that services build in code on the main loop: a root that stays across
// scene loads, images, captions and buttons that run a function.

#include "engine/core/math.hpp"

#include <functional>
#include <string>

namespace eng {

class Engine;
class GameObject;
class UiText;

/// A root object with a canvas drawn in front of canvases of lower `order`.
GameObject& make_ui_root(Engine& engine, const std::string& name, int order);
/// A child at `position` (view units from the centre of the picture).
GameObject& make_ui_child(GameObject& parent, const std::string& name, Vec2 position);
void add_ui_image(GameObject& object, const std::string& sprite, Vec2 size, Color color = {});
UiText& add_ui_text(GameObject& object, const std::string& text, float font_size);
/// A child named `name` at `position` with a text of `color`.
UiText& add_ui_label(GameObject& parent, const std::string& name, Vec2 position,
                     const std::string& text, float font_size, Color color = {});
/// A button over `size` that runs `action` when pressed; without an action it only takes the
/// press away from what lies below.
void add_ui_button(GameObject& object, Vec2 size, std::function<void()> action);

} // namespace eng
