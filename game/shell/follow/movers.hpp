#pragma once
// Decorative movers: a moon that shuttles and spins, a plant that glides and grows.

#include "engine/core/type_info.hpp"

namespace game {

class Moon : public eng::Behaviour {
  public:
    /// Degrees about its own y axis, every frame.
    float Speed = 0;
    eng::ObjectRef target;
    float MovingSpeed = 1;

    void start() override;
    void update() override;
    static void describe(eng::TypeInfo<Moon>& t) {
        t.field("Speed", &Moon::Speed)
            .field("target", &Moon::target)
            .field("MovingSpeed", &Moon::MovingSpeed);
    }
};

class MovingTowardsPlant : public eng::Behaviour {
  public:
    eng::ObjectRef desPos;
    /// Approach rate a second.
    float timeToReach = 1;
    /// Degrees about its own y axis, every frame.
    float Speed = 0;

    void start() override;
    void update() override;
    static void describe(eng::TypeInfo<MovingTowardsPlant>& t);
};

} // namespace game
