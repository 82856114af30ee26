#pragma once
// Dragging a pipe of the final scene onto its outline: the outline shows faintly while the
// pipe is held, a pipe that reaches it vanishes into it, and one let go elsewhere jumps back
// and wobbles again.

#include "game/shell/drag_shape.hpp"

namespace game {

class DragFinal : public DragShape {
  public:
    void start() override;
    void pointer_down() override;
    void pointer_drag() override;
    void pointer_up() override;

    static void describe(eng::TypeInfo<DragFinal>& t);

  private:
    /// Only the pipe now playing answers.
    bool is_current_pipe() const;
};

} // namespace game
