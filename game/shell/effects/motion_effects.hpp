#pragma once
// Endless little motions started once on their own object: bobbing hint arrows, pulsing and
// wobbling buttons, spins.

#include "engine/core/type_info.hpp"

namespace game {

/// Breathes in x: scale x to 0.98 at 0.1 a second, forth and back.
class ArrowEffect : public eng::Behaviour {
  public:
    void start() override;
    static void describe(eng::TypeInfo<ArrowEffect>&) {}
};

/// Bobs 0.2 down from where it starts (in the z = 0 plane), forth and back.
class DownArrowEffect : public eng::Behaviour {
  public:
    void start() override;
    static void describe(eng::TypeInfo<DownArrowEffect>&) {}
};

/// Bobs 0.2 to the right from where it starts (in the z = 0 plane), forth and back.
class LeftArrowEffect : public eng::Behaviour {
  public:
    void start() override;
    static void describe(eng::TypeInfo<LeftArrowEffect>&) {}
};

/// Pulses to 1.1 with an elastic ease, forth and back.
class ScaleBtnEffect : public eng::Behaviour {
  public:
    void start() override;
    static void describe(eng::TypeInfo<ScaleBtnEffect>&) {}
};

/// Wobbles between +5 and -5 degrees.
class ButtonEffect : public eng::Behaviour {
  public:
    void start() override;
    static void describe(eng::TypeInfo<ButtonEffect>&) {}
};

/// A slow spin of about 750 s that then stops.
class Rotation : public eng::Behaviour {
  public:
    void start() override;
    static void describe(eng::TypeInfo<Rotation>&) {}
};

/// Spins three turns at 45 degrees a second, again and again.
class LoopRotate : public eng::Behaviour {
  public:
    void start() override;
    static void describe(eng::TypeInfo<LoopRotate>&) {}
};

} // namespace game
