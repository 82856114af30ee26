/*
 * Lets the player drag the pipe whose number equals Final::PipeCount onto the outline with that
 * number. A press stills the pipe, each drag step tests how near the outline is, and a release
 * undoes the press. A hit removes this behaviour and calls Final::NextPipe, which advances the
 * shared counter.
 */
#include "game/building/drag_final.hpp"

#include "engine/core/game_object.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/tween/tween_system.hpp"
#include "game/building/final.hpp"
#include "game/shell/effects/motion_effects.hpp"
#include "game/shell/hint_arrow.hpp"
#include "game/shell/scene_lookup.hpp"
#include "game/shell/scene_routines.hpp"

#include <string>

namespace game {
namespace {
/// The outline where the current pipe belongs.
eng::GameObject& outline() {
    return numbered("Pipe", Final::PipeCount);
}

} // namespace

void DragFinal::describe(eng::TypeInfo<DragFinal>& t) {
    describe_shape(t)
        .beside<eng::SpriteRenderer, eng::Collider>()
        .reaches_series<eng::SpriteRenderer>("Pipe#", 1, Final::kPipes)
        .reaches<Final>("Final")
        .reaches(hint_arrow_reaches())
        .reaches(completion_cheer_reaches());
}

bool DragFinal::is_current_pipe() const {
    return object().name == "PipeSet" + std::to_string(Final::PipeCount);
}

void DragFinal::start() {
    remember_place();
}

void DragFinal::pointer_down() {
    grip();
    if (is_current_pipe()) {
        // The wobble and the tweens end before the rotation is reset, or they could turn the pipe
        // again while it is held.
        if (auto* wobble = object().get<ButtonEffect>()) object().remove(*wobble);
        engine().tweens.stop(object());
        object().set_local_rotation({0, 0, 0});
        outline().require<eng::SpriteRenderer>().color = {1, 1, 1, Final::kFaintOutline};
        object().require<eng::SpriteRenderer>().order = 50;
        point_hint_arrow_over(outline());
    }
    ActionDownEvent.raise();
}

void DragFinal::pointer_drag() {
    follow_pointer();
    if (is_current_pipe()) {
        eng::Vec3 target = outline().position();
        // The window lies around the pipe and the outline is the point tested: with the pipe at x
        // 1.0, an outline at 1.4 is admitted and one at 1.6 is not.
        if (DropWindow::around(object().position(), 0.5f).admits(target)) {
            object().remove(*this);
            object().remove(object().require<eng::Collider>());
            hide_hint_arrow();
            completion_cheer();
            object().require<eng::SpriteRenderer>().color = {1, 1, 1, 0};
            outline().require<eng::SpriteRenderer>().color = {1, 1, 1, 1};
            // Must come last: it raises PipeCount, after which outline() would look up the next
            // pipe's outline.
            named("Final").require<Final>().NextPipe();
        }
    }
    ActionMoveEvent.raise();
}

void DragFinal::pointer_up() {
    show_cursor();
    if (is_current_pipe()) {
        object().add<ButtonEffect>();
        outline().require<eng::SpriteRenderer>().color = {1, 1, 1, Final::kFaintOutline};
        object().require<eng::SpriteRenderer>().order = Sort;
        put_back();
        // Follows put_back, so the arrow is placed over the pipe's resting spot and not where it
        // was let go.
        point_hint_arrow_over(object());
    }
    ActionUpEvent.raise();
}

} // namespace game
