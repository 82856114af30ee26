#pragma once
// Rock pieces that spin four turns and jump aside when their rock bursts.

#include "engine/core/type_info.hpp"

namespace eng {
class GameObject;
}

namespace game {

/// Spin and one jump with random reach: dx in [-1.5, 0.2], dy in [dy_low, dy_high].
void rock_jump(eng::GameObject& piece, float dy_low, float dy_high);

/// Pieces of the lower rocks: they land 0.3 to 0.7 lower.
class RockJump : public eng::Behaviour {
  public:
    void awake() override { rock_jump(object(), -0.7f, -0.3f); }
    static void describe(eng::TypeInfo<RockJump>&) {}
};

/// Pieces of the upper rocks: they fall 1.3 to 1.5.
class RockJumpUpper : public eng::Behaviour {
  public:
    void awake() override { rock_jump(object(), -1.5f, -1.3f); }
    static void describe(eng::TypeInfo<RockJumpUpper>&) {}
};

} // namespace game
