/*
 * Turns a press on the screen into calls on the component under it. hit() gathers candidates in
 * drawing order and walks back from the topmost; press() keeps the result in pressed_ and makes
 * the down calls. let_go() clears pressed_ and makes the up calls if the element still exists.
 * release() does the same and then adds the click, while cancel() stops short of it.
 */
#include "engine/render/ui_pointer.hpp"

#include "engine/core/engine.hpp"
#include "engine/render/axis_button.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/ui.hpp"
#include "engine/render/ui_layout.hpp"

#include <algorithm>

namespace eng {
namespace {

// One pressable component is enough, so an object whose button refuses a press can still take it
// through its event trigger.
bool takes_press(const GameObject& o) {
    auto* b = o.get<UiButton>();
    auto* t = o.get<EventTrigger>();
    auto* k = o.get<ToolkitButton>();
    auto* a = o.get<AxisButton>();
    return (b && b->pressable()) || (t && t->pressable()) || (k && k->pressable()) ||
           (a && a->pressable());
}

bool blocks(const GameObject& o) {
    auto* i = o.get<UiImage>();
    return i && i->block && i->enabled();
}

// `r` holds its centre in x and y, not a corner: centre 100 with width 40 covers 80 to 120, both
// edges included.
bool contains_centred(const Rect& r, Vec2 p) {
    return std::abs(p.x - r.x) <= r.w / 2 && std::abs(p.y - r.y) <= r.h / 2;
}

/// Toolkit buttons are sprites in the world, under the UI; sorted as they are drawn.
std::vector<GameObject*> world_toolkit_buttons(const Engine& engine) {
    std::vector<GameObject*> out;
    for (ToolkitButton* k : engine.all_of<ToolkitButton>()) {
        GameObject* o = &k->object();
        // The first test lists an object once even if it carries two such buttons. The sprite test
        // lets the sort below read the order without a null check, and objects under a canvas are
        // left to ui_draw_list().
        if (o->get<ToolkitButton>() == k && o->get<SpriteRenderer>() && !canvas_of(*o) &&
            o->active_in_hierarchy() && !o->destroy_requested())
            out.push_back(o);
    }
    std::stable_sort(out.begin(), out.end(), [](GameObject* a, GameObject* b) {
        return a->get<SpriteRenderer>()->order < b->get<SpriteRenderer>()->order;
    });
    return out;
}

} // namespace

bool hits_element(const GameObject& object, Vec2 screen) {
    if (auto r = ui_screen_rect(object)) return contains_centred(*r, screen);
    auto* sprite = object.get<SpriteRenderer>();
    Camera* cam = Camera::main();
    if (!sprite || !cam) return false;
    Rect b = sprite->world_bounds();
    Vec3 lo = cam->world_to_screen({b.x, b.y, 0}),
         hi = cam->world_to_screen({b.x + b.w, b.y + b.h, 0});
    return screen.x >= lo.x && screen.x <= hi.x && screen.y >= lo.y && screen.y <= hi.y;
}

GameObject* UiPointer::hit(Vec2 screen, bool& blocked) const {
    blocked = false;
    std::vector<GameObject*> order = world_toolkit_buttons(engine_);
    std::vector<GameObject*> ui = ui_draw_list(engine_);
    // The UI goes behind the world buttons in the list, so the backward walk tries it first.
    order.insert(order.end(), ui.begin(), ui.end());
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        GameObject& o = **it;
        bool pressable = takes_press(o);
        // An element that neither takes a press nor blocks is passed over, and the press reaches
        // whatever lies beneath it.
        if (!pressable && !blocks(o)) continue;
        if (!hits_element(o, screen)) continue;
        if (pressable) return &o;
        blocked = true;
        return nullptr;
    }
    return nullptr;
}

bool UiPointer::press(Vec2 screen) {
    bool blocked = false;
    GameObject* target = hit(screen, blocked);
    pressed_ = ObjectRef(target);
    // With no target, a blocking image still makes this true, so the caller learns that the UI
    // used up the press.
    if (!target) return blocked;
    if (auto* a = target->get<AxisButton>(); a && a->pressable()) a->press();
    if (auto* t = target->get<EventTrigger>(); t && t->pressable()) t->call_down();
    return true;
}

bool UiPointer::pressable_at(Vec2 screen) const {
    bool blocked = false;
    return hit(screen, blocked) != nullptr;
}

void UiPointer::drag(Vec2) {}

GameObject* UiPointer::let_go() {
    GameObject* target = pressed_.get();
    // Cleared before the calls below, so pressed() already gives null while they run.
    pressed_ = ObjectRef();
    if (!target) return nullptr;
    if (auto* a = target->get<AxisButton>()) a->release();
    // The trigger saw the press go down, so it sees it come up even if disabled since.
    if (auto* t = target->get<EventTrigger>()) t->call_up();
    return target;
}

void UiPointer::cancel() {
    let_go();
}

void UiPointer::release(Vec2 screen) {
    GameObject* target = let_go();
    if (!target || target->destroy_requested() || !hits_element(*target, screen)) return;
    if (auto* b = target->get<UiButton>(); b && b->pressable())
        for (const Binding& binding : b->on_press)
            binding.invoke();
    if (auto* k = target->get<ToolkitButton>(); k && k->pressable())
        for (const Binding& binding : k->on_press)
            binding.invoke();
}

} // namespace eng
