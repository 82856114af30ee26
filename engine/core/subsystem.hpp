#pragma once
// A platform part (physics, pointer routing, animators, audio...) plugged into the frame.

namespace eng {

class Subsystem {
  public:
    virtual ~Subsystem() = default;
    /// One physics step of `dt` seconds, after the behaviours' fixed_update.
    virtual void fixed_step(float /*dt*/) {}
    /// After physics: deliver pointer presses, drags and releases.
    virtual void pointer_phase() {}
    /// After tweens: animators, particles, audio clocks.
    virtual void late_phase(float /*dt*/) {}
    /// The scene was replaced (its objects are gone).
    virtual void scene_replaced() {}
};

} // namespace eng
