#pragma once
// Carrying the astronaut whose turn it is to the foot of the rocket stairs. Held, it is drawn
// above the rest and the arrow points at the stairs; let go too early, it jumps back to its
// place; once its pivot is inside the drop zone it is set down there for good and walks on.

#include "game/shell/drag_shape.hpp"

namespace game {

class Drag : public DragShape {
  public:
    /// The foot of the stairs; the astronaut's pivot must be strictly inside.
    static constexpr DropWindow kDropZone{-1.72f, 0.66f, -3.51f, -1.05f};

    void start() override;
    void pointer_down() override;
    void pointer_drag() override;
    void pointer_up() override;

    static void describe(eng::TypeInfo<Drag>& t);

  private:
    /// Only the astronaut whose turn it is answers.
    bool is_current() const;
};

} // namespace game
