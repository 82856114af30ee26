#pragma once
// An on-screen direction button: while the press that went down on it is held, the virtual
// axis `axis` reads `value`, and 0 again once it is released. It acts only while its object
// is active and its button component (when the object has one) can be pressed, so a script
// that makes that button non-interactable or disables it stops it at once, also mid-press.
// The arrow keys drive the axes whenever no such button holds them.

#include "engine/core/component.hpp"

#include <string>

namespace eng {

class AxisButton : public Component {
  public:
    std::string_view kind() const override { return "axis_button"; }
    static void describe(ComponentInfo<AxisButton>& c);

    /// "Horizontal" or "Vertical".
    std::string axis = "Horizontal";
    /// -1..1.
    float value = 1;

    /// Whether a press may start on it (and a held press keeps driving the axis).
    bool pressable() const;
    /// Pressed and still held: the axis reads `value` now.
    bool driving() const { return hold_ != 0 && pressable(); }

    /// The pointer went down on it, or let go (UI pointer routing).
    void press();
    void release();

  protected:
    void detached() override;

  private:
    /// The input's number of this button's hold; 0 when not held.
    int hold_ = 0;
};

} // namespace eng
