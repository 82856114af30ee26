#pragma once
// Advances every animator and particle system of active objects, late in each frame.

#include "engine/core/subsystem.hpp"

namespace eng {

class Engine;

class AnimationSystem : public Subsystem {
  public:
    explicit AnimationSystem(Engine& engine)
        : engine_(engine) {}
    void late_phase(float dt) override;

  private:
    Engine& engine_;
};

} // namespace eng
