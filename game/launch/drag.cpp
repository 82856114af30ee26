/*
 * Handles press, move and release for one astronaut and hands it to DriveToMoon once it lands. The
 * arrow, the drawing order, the drop and the return all depend on the object's name matching the
 * static Counter: at Counter 2 only "Astronuts-2" qualifies. The events are raised either way.
 */
#include "game/launch/drag.hpp"

#include "engine/core/game_object.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/launch/drive_to_moon.hpp"
#include "game/shell/hint_arrow.hpp"
#include "game/shell/scene_lookup.hpp"

namespace game {
namespace {

DriveToMoon& scene_script() {
    return named("DriveToMoon").require<DriveToMoon>();
}

// Above every other sprite of the boarding while it is held.
constexpr int kHeldOrder = 50;

} // namespace

void Drag::describe(eng::TypeInfo<Drag>& t) {
    describe_shape(t)
        .beside<eng::SpriteRenderer, eng::Collider>()
        .reaches<DriveToMoon>("DriveToMoon")
        .reaches(hint_arrow_reaches());
}

void Drag::start() {
    remember_place();
}

bool Drag::is_current() const {
    return object().name == "Astronuts-" + std::to_string(DriveToMoon::Counter);
}

void Drag::pointer_down() {
    grip();
    if (is_current()) {
        scene_script().downArrow(-0.52f, -1.7f);
        object().require<eng::SpriteRenderer>().order = kHeldOrder;
    }
    ActionDownEvent.raise();
}

void Drag::pointer_drag() {
    follow_pointer();
    if (is_current() && kDropZone.admits(object().position())) {
        eng::GameObject& o = object();
        // With the drag and the collider both gone, the astronaut cannot be picked up again while
        // it walks and climbs.
        o.remove(*this);
        o.remove(o.require<eng::Collider>());
        o.set_local_position({0.12f, -2.79f, 0});
        hide_hint_arrow();
        // AstoScle moves the astronaut that Counter names, which is_current has just shown to be
        // this one.
        scene_script().AstoScle();
    }
    ActionMoveEvent.raise();
}

void Drag::pointer_up() {
    show_cursor();
    if (is_current()) {
        scene_script().point_at_astronaut();
        object().require<eng::SpriteRenderer>().order = Sort;
        put_back();
    }
    ActionUpEvent.raise();
}

} // namespace game
