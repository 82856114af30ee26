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
    /// A frame of `dt` seconds in which the scene is held: only parts that serve what covers
    /// it (pointer presses on an overlay, the ad network's events) do anything here.
    virtual void held_frame(float /*dt*/) {}
};

} // namespace eng
