#pragma once
// A handle that turns around its centre with the pointer, keeping the angle it was grabbed at.

#include "engine/core/type_info.hpp"

namespace game {

// "Axix" is spelt so on purpose: scene files name the type (frozen: docs/scene-files.md).
class RotateAxix : public eng::Behaviour {
  public:
    /// Degrees between the pointer and the object's x axis at the press.
    float baseAngle = 0;

    void pointer_down() override;
    void pointer_drag() override;
    static void describe(eng::TypeInfo<RotateAxix>& t) {
        t.state("baseAngle", &RotateAxix::baseAngle);
    }

  private:
    /// Degrees of the pointer around the object's centre on screen.
    float pointer_angle() const;
};

} // namespace game
