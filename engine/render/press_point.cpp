/*
 * Tries the UI rectangle, then the sprite, then the bare position; the UI rectangle's x and y
 * already are its centre, the sprite's a corner.
 */
#include "engine/render/press_point.hpp"

#include "engine/core/game_object.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/ui.hpp"

namespace eng {

std::optional<Vec3> press_point(const GameObject& object) {
    if (auto r = ui_world_rect(object)) return Vec3{r->x, r->y, 0};
    if (auto* s = object.get<SpriteRenderer>()) {
        Rect b = s->world_bounds();
        return Vec3{b.x + b.w / 2, b.y + b.h / 2, 0};
    }
    return object.position();
}

} // namespace eng
