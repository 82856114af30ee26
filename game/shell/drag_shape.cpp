/*
 * Supplies the steps a drag is built from. remember_place must run before put_back, and grip
 * before follow_pointer, since each pair shares a stored value.
 */
#include "game/shell/drag_shape.hpp"

#include "engine/core/errors.hpp"
#include "engine/core/game_object.hpp"
#include "engine/input/input.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/shell/scene_lookup.hpp"

namespace game {

void DragShape::remember_place() {
    Pos = object().local_position();
    Sort = object().require<eng::SpriteRenderer>().order;
}

void DragShape::grip() {
    // With the object at x = 5 and the pointer at 4 the offset is 1, so a pointer at 7 puts the
    // object at 8.
    offset = object().position() - pointer_world_point();
}

void DragShape::follow_pointer() {
    eng::Vec3 p = pointer_world_point() + offset;
    object().set_position({p.x, p.y, 0});
}

void DragShape::put_back() {
    object().set_local_position(Pos);
}

eng::Vec3 DragShape::pointer_world_point() {
    eng::Camera* camera = eng::Camera::main();
    if (!camera) eng::abort_step("there is no main camera");
    eng::Vec2 p = engine().input.pointer();
    return camera->screen_to_world({p.x, p.y, 0});
}

void DragShape::show_cursor() {
    engine().input.cursor_visible = true;
}

} // namespace game
