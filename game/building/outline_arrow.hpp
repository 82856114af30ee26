#pragma once
// The hint of a steering turn: while what the UFO carries is away from its outline, the
// bobbing arrow "Arrow" shows the outline; while the outline is out of the view, "SideArrow"
// (a child of the camera, where the scene has one) points from the view's edge the way to it,
// at the height the scene gives it.
// Both go once the carried object is over its outline, and when the turn ends.

namespace eng {
class GameObject;
}

namespace game {

class OutlineArrow {
  public:
    /// One frame of a steering turn; `away` tells whether the carried object is off `outline`.
    void frame(bool away, const eng::GameObject& outline);
    /// The turn is over.
    void hide();

  private:
    enum class Shown { none, over, side };
    void show_side(const eng::GameObject& outline);
    Shown shown_ = Shown::none;
};

} // namespace game
