#pragma once
// Advances every audio source of the world each frame and, when a sound device is open,
// keeps it in line with them.

#include "engine/core/subsystem.hpp"

namespace eng {

class AudioOutput;
class Engine;

class AudioSystem : public Subsystem {
  public:
    explicit AudioSystem(Engine& engine)
        : engine_(engine) {}
    /// The sound device to mirror the sources into (null: silent, as in headless runs).
    void set_output(AudioOutput* output) { output_ = output; }
    void late_phase(float dt) override;

  private:
    Engine& engine_;
    AudioOutput* output_ = nullptr;
    /// The scene of the last frame mirrored.
    int scene_index_ = -1;
};

} // namespace eng
