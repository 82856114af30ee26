#pragma once
// Routes the one pointer each frame: a press goes to the UI layer first; when the UI does
// not take it, to the topmost object collider under it (highest sprite sorting order, then
// nearest). That object's behaviours get pointer_down, then pointer_drag every frame while
// the pointer is held, and pointer_up on release, wherever it is released, even when the
// object lost its collider meanwhile. While the UI has the pointer, it gets the moves and
// the release instead. While the scene is held, presses go to the UI alone (what covers the
// scene), and a press that began before the hold ends at once, clicking nothing.

#include "engine/core/math.hpp"
#include "engine/core/object_ref.hpp"
#include "engine/core/subsystem.hpp"

namespace eng {

class Engine;

class UiLayer {
  public:
    virtual ~UiLayer() = default;
    /// A press at a screen point; true when a UI element took it.
    virtual bool press(Vec2 screen) = 0;
    /// The pointer taken by the UI moved or was released.
    virtual void drag(Vec2 screen) = 0;
    virtual void release(Vec2 screen) = 0;
    /// Whether a press at a screen point would go to a UI element that takes it.
    virtual bool pressable_at(Vec2 screen) const = 0;
    /// Ends the press that the UI took without a click: what it holds lets go.
    virtual void cancel() = 0;
};

class PointerRouter : public Subsystem {
  public:
    explicit PointerRouter(Engine& engine);
    ~PointerRouter() override;
    void set_ui_layer(UiLayer* layer) { ui_ = layer; }
    void pointer_phase() override;
    void held_frame(float dt) override;
    void scene_replaced() override;
    /// The object that took the current press (null when none, or when the UI took it).
    GameObject* pressed_object() const { return pressed_.get(); }

  private:
    void press(Vec2 screen);
    void release(Vec2 screen);
    /// Ends the current press without a click; an object that took it gets its release.
    void cancel();

    Engine& engine_;
    UiLayer* ui_ = nullptr;
    ObjectRef pressed_;
    bool ui_has_pointer_ = false;
    bool held_ = false;
    /// The current press began while the scene was held.
    bool pressed_in_hold_ = false;
};

} // namespace eng
