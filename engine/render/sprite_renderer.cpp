/*
 * Registers a sprite's fields and works out how large it is drawn and what it covers in the world.
 * world_bounds builds on drawn_size, so an unset size follows the image there too.
 */
#include "engine/render/sprite_renderer.hpp"

#include "engine/core/component_info.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/json.hpp"
#include "engine/render/image_files.hpp"

#include <algorithm>

namespace eng {

void SpriteRenderer::describe(ComponentInfo<SpriteRenderer>& c) {
    c.field("image", &SpriteRenderer::image, image_file())
        .field("color", &SpriteRenderer::color)
        .field("order", &SpriteRenderer::order)
        .field("size", &SpriteRenderer::size, not_below(0))
        .shown("size", [](const SpriteRenderer& s) { return s.drawn_size(); })
        .field("texture_offset", &SpriteRenderer::texture_offset)
        .field("pivot", &SpriteRenderer::pivot);
}

Vec2 SpriteRenderer::drawn_size() const {
    if (size) return *size;
    return natural_size(object().engine().assets(), image).value_or(Vec2{1, 1});
}

Rect SpriteRenderer::world_bounds() const {
    Vec2 s = drawn_size();
    // Corners in the object's own space, the pivot at its origin: a 2 x 1 sprite with pivot (0.5,
    // 0.5) has left = -1 and bottom = -0.5.
    float left = -pivot.x * s.x, bottom = -pivot.y * s.y;
    float min_x = 1e30f, min_y = 1e30f, max_x = -1e30f, max_y = -1e30f;
    for (float cx : {left, left + s.x})
        for (float cy : {bottom, bottom + s.y}) {
            // Taking the extremes of all four corners keeps this right when the object is turned
            // or flipped.
            Vec3 w = object().to_world({cx, cy, 0});
            min_x = std::min(min_x, w.x);
            max_x = std::max(max_x, w.x);
            min_y = std::min(min_y, w.y);
            max_y = std::max(max_y, w.y);
        }
    return {min_x, min_y, max_x - min_x, max_y - min_y};
}

} // namespace eng
