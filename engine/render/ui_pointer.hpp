#pragma once
// The UI side of pointer routing: finds the element a press lands on and calls its bindings.
// The topmost element (drawn last) that can take a press gets it; a blocking image swallows
// it. A button is clicked when the press is released over the same button; an event trigger
// gets pointer-down on the press and pointer-up on the release, wherever that is.

#include "engine/core/object_ref.hpp"
#include "engine/input/pointer_router.hpp"

namespace eng {

class Engine;

class UiPointer : public UiLayer {
  public:
    explicit UiPointer(Engine& engine)
        : engine_(engine) {}
    bool press(Vec2 screen) override;
    void drag(Vec2 screen) override;
    void release(Vec2 screen) override;
    bool pressable_at(Vec2 screen) const override;
    void cancel() override;

    /// The element that took the current press (null when none or when it is gone).
    GameObject* pressed() const { return pressed_.get(); }

  private:
    /// Ends the current press: an axis button and an event trigger let go. Returns what
    /// took it (null when nothing did or it is gone).
    GameObject* let_go();
    /// The topmost element under `screen` that takes presses, or null; `blocked` tells
    /// whether a blocking image took it instead.
    GameObject* hit(Vec2 screen, bool& blocked) const;

    Engine& engine_;
    ObjectRef pressed_;
};

/// Whether a point on the screen lies on this object's pressable rectangle.
bool hits_element(const GameObject& object, Vec2 screen);

} // namespace eng
