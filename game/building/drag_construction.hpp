#pragma once
// The drill tool's drag: the player presses the tool (the arrow jumps to the target and the
// working image shows), drags it, and on the first frame the tool lies inside the armed
// pass's window it snaps onto its spot and the pass's work starts; the behaviour then goes.
// Released anywhere else, the tool returns to where it stood and the arrow above it.

#include "game/shell/drag_shape.hpp"

namespace game {

class DragConstruction : public DragShape {
  public:
    void start() override;
    void pointer_down() override;
    void pointer_drag() override;
    void pointer_up() override;

    static void describe(eng::TypeInfo<DragConstruction>& t);

  private:
    bool is_tool() const;
    void snap(int pass);
};

} // namespace game
