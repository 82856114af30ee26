#pragma once
// A trigger area of the rocket steering ("Screen", "ScreenOut1", "ScreenOut2"): a fully
// grown UFO in it is counted by the scene script and removed with a pop of sparkles.

#include "engine/core/type_info.hpp"

namespace game {

class CollisionScript : public eng::Behaviour {
  public:
    void trigger_stay(eng::Collider& other) override;
    static void describe(eng::TypeInfo<CollisionScript>& t);
};

} // namespace game
