#pragma once
// Blinking lights: the object's sprite turns on (white, opaque) and off (white, clear).

#include "engine/core/type_info.hpp"

namespace eng {
class GameObject;
}

namespace game {

/// Off, a random wait in [0, 1] s, on, a random wait, and again; each wait is kept in `time`.
eng::Routine random_blink(eng::GameObject& light, float& time);

/// A steady blink: 0.2 s, on, 0.2 s, off, and again.
class ReadyEffect : public eng::Behaviour {
  public:
    void awake() override;
    static void describe(eng::TypeInfo<ReadyEffect>&) {}

  private:
    eng::Routine cycle();
};

class BlinkEffect : public eng::Behaviour {
  public:
    float time = 0;
    void awake() override;
    static void describe(eng::TypeInfo<BlinkEffect>& t) { t.state("time", &BlinkEffect::time); }
};

} // namespace game
