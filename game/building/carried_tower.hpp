#pragma once
// How a tower rides with its UFO and then stays: in the scene each tower hangs under its UFO
// as the UFO's child, so it moves wherever the UFO is steered. The place button also sends
// `SetDown` to every tower; the one still hanging under an active UFO moves onto the ground
// object, keeping its place in the world, so it stays on its slot when the UFO flies off.

#include "engine/core/type_info.hpp"

namespace game {

class CarriedTower : public eng::Behaviour {
  public:
    /// Where a set-down tower belongs.
    eng::ObjectRef ground;

    void SetDown();

    static void describe(eng::TypeInfo<CarriedTower>& t) {
        t.field("ground", &CarriedTower::ground).method<&CarriedTower::SetDown>("SetDown");
    }
};

} // namespace game
