#pragma once
// Where UI elements lie. View units are measured from the centre of the camera's picture,
// which is 10 of them high whatever the camera does; screen pixels from the bottom left.

#include "engine/render/camera.hpp"

#include <optional>
#include <vector>

namespace eng {

class Engine;
class GameObject;

inline constexpr float kViewHeight = 10.0f;

/// The picture on the screen: the main camera's letterboxed rectangle (the whole screen,
/// letterboxed to the default aspect, when there is no camera).
Rect picture_rect(const Engine& engine);

/// Screen pixels for one view unit.
float view_pixel_scale(const Rect& picture);
Vec2 view_to_screen(const Rect& picture, Vec2 view);
Vec2 screen_to_view(const Rect& picture, Vec2 screen);

/// The nearest object at or above `object` that carries a Canvas; null when none.
const GameObject* canvas_of(const GameObject& object);

/// Where a UI object sits: its centre in view units, its scale relative to the canvas
/// (negative: flipped) and its turn about z in degrees.
struct UiPlacement {
    Vec2 centre{};
    Vec2 scale{1, 1};
    float angle = 0;
};
std::optional<UiPlacement> ui_placement(const GameObject& object);

/// A UI element's centre (x, y) and size (w, h) in view units; empty when it is not below
/// a canvas.
std::optional<Rect> ui_view_rect(const GameObject& object);

/// The same in screen pixels (x, y: the centre).
std::optional<Rect> ui_screen_rect(const GameObject& object);

/// Every active object below an active canvas, in drawing order: canvases by their order
/// (then hierarchy order), each canvas's objects parents first.
std::vector<GameObject*> ui_draw_list(const Engine& engine);

} // namespace eng
