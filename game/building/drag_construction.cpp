/*
 * Runs the drill tool's drag from press to snap or release. Each handler walks the passes and acts
 * on those whose GameManager flag is set, so the flag picks the window and the arrows. A press
 * swaps the tool's sprite for the working image by alpha alone, and a release undoes that. A drag
 * step that ends inside the window snaps the tool, starts the work on Buildings and clears the
 * flag.
 */
#include "game/building/drag_construction.hpp"

#include "engine/core/game_object.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/tween/tween_system.hpp"
#include "game/building/buildings.hpp"
#include "game/building/tool_passes.hpp"
#include "game/building/tower_table.hpp"
#include "game/shell/game_manager.hpp"
#include "game/shell/hint_arrow.hpp"
#include "game/shell/scene_lookup.hpp"

namespace game {
namespace {

// The held tool's sprite gets this order, its first child 49 and its second child 51, which fixes
// how the three overlap.
constexpr int kHeldOrder = 50;

Buildings& buildings() {
    return named("Buildings").require<Buildings>();
}

eng::SpriteRenderer& sprite_of(const eng::GameObject& o) {
    return o.require<eng::SpriteRenderer>();
}

eng::SpriteRenderer& working_image() {
    return sprite_of(named("Drilltool1"));
}

bool armed(int pass) {
    return GameManager::Instance().tool(pass);
}

eng::GameObject& drop_mark() {
    return named("DropMark");
}

/// While the tool is held, "DropMark" outlines the window it must be brought into, pulsing.
void show_drop_mark(const DropWindow& w) {
    eng::GameObject& mark = drop_mark();
    // The mark takes the window's centre and size: pass 1, counted from its slot, gives a centre
    // of (-0.908, -0.49) and a size of 1.07 by 2.02.
    mark.set_position({(w.x_min + w.x_max) / 2, (w.y_min + w.y_max) / 2, 0});
    auto& sprite = sprite_of(mark);
    sprite.size = eng::Vec2{w.x_max - w.x_min, w.y_max - w.y_min};
    sprite.color = {1, 1, 1, 1};
    engine().tweens.color(mark, {.alpha = 0.45f,
                                 .time = 0.5f,
                                 .ease = eng::Ease::in_out_sine,
                                 .loop = eng::Loop::ping_pong});
}

void hide_drop_mark() {
    eng::GameObject& mark = drop_mark();
    // The looping tween keeps writing the colour, so it has to stop before the alpha goes to 0, or
    // the mark would show again.
    engine().tweens.stop(mark);
    sprite_of(mark).color = {1, 1, 1, 0};
}

} // namespace

void DragConstruction::describe(eng::TypeInfo<DragConstruction>& t) {
    describe_shape(t)
        .beside<eng::SpriteRenderer>()
        .reaches<Buildings>("Buildings")
        .reaches<eng::SpriteRenderer>("Drilltool1")
        .reaches<eng::SpriteRenderer>("DropMark")
        .reaches_series("TowerSet#", 0, kTowers - 1) // each pass's places are from its slot
        // The tool's first child, whose sprite is drawn behind it while it is held.
        .reaches<eng::SpriteRenderer>("Rod")
        .reaches(hint_arrow_reaches());
}

bool DragConstruction::is_tool() const {
    return object().name == "Drilltool";
}

void DragConstruction::start() {
    // Taken before any drag, since put_back in pointer_up returns the tool to this place.
    remember_place();
}

void DragConstruction::pointer_down() {
    grip();
    for (int k = 1; k <= kToolPasses; ++k) {
        if (!is_tool() || !armed(k)) continue;
        eng::Vec2 arrow = tool_pass(k).press_arrow;
        buildings().downArrow(arrow.x, arrow.y);
        sprite_of(object()).order = kHeldOrder;
        sprite_of(object()).color = {1, 1, 1, 0};
        working_image().color = {1, 1, 1, 1};
        sprite_of(object().child(0)).order = kHeldOrder - 1;
        sprite_of(object().child(1)).order = kHeldOrder + 1;
        show_drop_mark(tool_pass(k).window);
    }
    ActionDownEvent.raise();
}

// The tool moves first, so the window is tested against this frame's position. An object with
// another name still follows the pointer and raises the event, but cannot snap.
void DragConstruction::pointer_drag() {
    follow_pointer();
    for (int k = 1; k <= kToolPasses; ++k)
        if (is_tool() && armed(k) && tool_pass(k).window.admits(object().position())) snap(k);
    ActionMoveEvent.raise();
}

void DragConstruction::snap(int pass) {
    hide_hint_arrow();
    hide_drop_mark();
    object().remove(*this);
    // Only 3D box colliders are removed; a collider of another kind or shape stays on the tool.
    for (eng::Collider* c : object().get_all<eng::Collider>())
        if (c->is_3d && c->shape == eng::Collider::Shape::box) object().remove(*c);
    const ToolPass p = tool_pass(pass);
    object().set_local_position({p.snap.x, p.snap.y, 0});
    if (p.second)
        buildings().Tool2Work();
    else
        buildings().Tool1Work();
    // tool(pass) refers to the flag itself. Once it is false, the handlers skip this pass, so
    // put_back cannot pull the tool off its spot.
    GameManager::Instance().tool(pass) = false;
}

void DragConstruction::pointer_up() {
    show_cursor();
    for (int k = 1; k <= kToolPasses; ++k) {
        if (!is_tool() || !armed(k)) continue;
        eng::Vec2 arrow = tool_pass(k).rest_arrow;
        buildings().downArrow(arrow.x, arrow.y);
        sprite_of(object()).order = Sort;
        sprite_of(object()).color = {1, 1, 1, 1};
        working_image().color = {1, 1, 1, 0};
        sprite_of(object().child(0)).order = Sort - 1;
        put_back();
        hide_drop_mark();
    }
    ActionUpEvent.raise();
}

} // namespace game
