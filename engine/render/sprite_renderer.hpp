#pragma once
// A sprite drawn at its object's place: an SVG or PNG image by resource path, tinted by a
// colour, ordered by its sorting order (higher in front), flipped by a negative scale.

#include "engine/core/component.hpp"
#include "engine/core/tintable.hpp"
#include "engine/render/camera.hpp"

#include <optional>
#include <string>

namespace eng {

class SpriteRenderer : public Component, public Tintable {
  public:
    std::string_view kind() const override { return "sprite"; }
    static void describe(ComponentInfo<SpriteRenderer>& c);

    Color tint() const override { return color; }
    void set_tint(Color c) override { color = c; }

    /// Resource path under assets/sprites without extension ("demo/robot"); "" draws nothing.
    std::string image;
    Color color{};
    int order = 0;
    /// Drawn size in world units; unset: the image's own size (100 px a unit).
    std::optional<Vec2> size;
    /// Scrolls the image inside its rectangle (wrapping), in image widths and heights.
    Vec2 texture_offset{};
    /// The point of the image that sits on the object's place: (0, 0) bottom left, (1, 1) top
    /// right.
    Vec2 pivot{0.5f, 0.5f};

    /// The drawn size (the set size, or the image's natural size; 1 x 1 if unknown).
    Vec2 drawn_size() const;
    void set_size(Vec2 s) { size = s; }
    /// World-space rectangle the sprite covers (x, y: bottom left).
    Rect world_bounds() const;
};

} // namespace eng
