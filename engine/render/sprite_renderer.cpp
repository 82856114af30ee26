#include "engine/render/sprite_renderer.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/json.hpp"
#include "engine/render/image_files.hpp"
#include "engine/render/settings_reader.hpp"

#include <algorithm>

namespace eng {

void SpriteRenderer::load(const Json& v, LoadContext& ctx) {
    read_settings(v, ctx, "sprite", "image, color, order, size, texture_offset, pivot",
                  [&](const std::string& key, const Json& value) {
                      if (key == "image") return read_field(value, image, ctx);
                      if (key == "color") return read_field(value, color, ctx);
                      if (key == "order") return read_field(value, order, ctx);
                      if (key == "texture_offset") return read_field(value, texture_offset, ctx);
                      if (key == "pivot") return read_field(value, pivot, ctx);
                      if (key == "size") {
                          Vec2 s;
                          read_field(value, s, ctx);
                          if (s.x < 0 || s.y < 0) ctx.fail("a size cannot be negative");
                          size = s;
                          return true;
                      }
                      return false;
                  });
}

void SpriteRenderer::dump(Json& o) const {
    Vec2 s = drawn_size();
    o["sprite"] = {
        {"image", image}, {"color", to_json(color)}, {"order", order}, {"size", to_json(s)}};
}

void SpriteRenderer::copy_from(const Component& other) {
    Component::copy_from(other);
    auto& s = static_cast<const SpriteRenderer&>(other);
    image = s.image;
    color = s.color;
    order = s.order;
    size = s.size;
    texture_offset = s.texture_offset;
    pivot = s.pivot;
}

Vec2 SpriteRenderer::drawn_size() const {
    if (size) return *size;
    return natural_size(object().engine().assets(), image).value_or(Vec2{1, 1});
}

Rect SpriteRenderer::world_bounds() const {
    Vec2 s = drawn_size();
    float left = -pivot.x * s.x, bottom = -pivot.y * s.y;
    float min_x = 1e30f, min_y = 1e30f, max_x = -1e30f, max_y = -1e30f;
    for (float cx : {left, left + s.x})
        for (float cy : {bottom, bottom + s.y}) {
            Vec3 w = object().to_world({cx, cy, 0});
            min_x = std::min(min_x, w.x);
            max_x = std::max(max_x, w.x);
            min_y = std::min(min_y, w.y);
            max_y = std::max(max_y, w.y);
        }
    return {min_x, min_y, max_x - min_x, max_y - min_y};
}

} // namespace eng
