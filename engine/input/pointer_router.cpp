/*
 * Turns the pointer state in Input into calls on the UI layer or on the behaviours of the pressed
 * object. pointer_phase does this for a running scene and held_frame for a held one, where a new
 * press can reach the UI alone. ui_has_pointer_ records who took the press and so who gets the
 * drags and the release.
 */
#include "engine/input/pointer_router.hpp"

#include "engine/core/behaviour_calls.hpp"
#include "engine/core/engine.hpp"
#include "engine/input/pointer_hit.hpp"
#include "engine/render/camera.hpp"

namespace eng {
namespace {

using Handler = void (Behaviour::*)();

// A press that reached nothing leaves a null object, which gets no calls.
void send_pointer(GameObject* o, Handler handler) {
    if (o) call_behaviours(*o, [&](Behaviour& b) { (b.*handler)(); });
}

} // namespace

PointerRouter::PointerRouter(Engine& engine)
    : engine_(engine) {}
PointerRouter::~PointerRouter() = default;

void PointerRouter::press(Vec2 screen) {
    held_ = true;
    pressed_ = ObjectRef();
    ui_has_pointer_ = ui_ && ui_->press(screen);
    if (ui_has_pointer_) return;
    Camera* camera = Camera::main();
    if (!camera) return;
    Vec2 world = camera->screen_to_world({screen.x, screen.y, 0}).xy();
    pressed_ = ObjectRef(object_under(engine_, world));
    send_pointer(pressed_.get(), &Behaviour::pointer_down);
}

void PointerRouter::release(Vec2 screen) {
    if (!ui_has_pointer_)
        send_pointer(pressed_.get(), &Behaviour::pointer_up);
    else if (ui_)
        ui_->release(screen);
    held_ = false;
    ui_has_pointer_ = false;
    pressed_ = ObjectRef();
}

void PointerRouter::cancel() {
    if (ui_has_pointer_ && ui_)
        ui_->cancel();
    else
        send_pointer(pressed_.get(), &Behaviour::pointer_up);
    held_ = false;
    ui_has_pointer_ = false;
    pressed_ = ObjectRef();
}

void PointerRouter::held_frame(float) {
    const Input& input = engine_.input;
    const Vec2 screen = input.pointer();
    // A press begun before the hold ends here, ahead of a new one; a press begun during the hold
    // carries on.
    if (held_ && !pressed_in_hold_) cancel();
    if (input.pointer_went_down()) {
        held_ = true;
        pressed_in_hold_ = true;
        pressed_ = ObjectRef();
        ui_has_pointer_ = ui_ && ui_->press(screen);
    } else if (held_ && ui_has_pointer_ && input.pointer_held()) {
        ui_->drag(screen);
    }
    if (held_ && !input.pointer_held()) release(screen);
}

void PointerRouter::pointer_phase() {
    const Input& input = engine_.input;
    const Vec2 screen = input.pointer();
    if (input.pointer_went_down()) {
        pressed_in_hold_ = false;
        press(screen);
    } else if (held_ && input.pointer_held()) {
        // Drags start the frame after the press.
        if (!ui_has_pointer_)
            send_pointer(pressed_.get(), &Behaviour::pointer_drag);
        else if (ui_)
            ui_->drag(screen);
    }
    // A press and release within one frame leave the edge set but nothing held, so both are
    // delivered in this one call.
    if (held_ && !input.pointer_held()) release(screen);
}

void PointerRouter::scene_replaced() {
    // Only the object is forgotten: a press the UI took still gets its drags and its release.
    pressed_ = ObjectRef();
}

} // namespace eng
