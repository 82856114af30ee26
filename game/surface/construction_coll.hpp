#pragma once
// Contacts of the site: a rock bursts when the laser hits it in its turn, and the camera-stop
// zone holds the camera while the rover is inside it.

#include "engine/core/type_info.hpp"

namespace game {

class ConstructionColl : public eng::Behaviour {
  public:
    void trigger_enter(eng::Collider& other) override;
    void trigger_stay(eng::Collider& other) override;
    void trigger_exit(eng::Collider& other) override;
    static void describe(eng::TypeInfo<ConstructionColl>& t);

  private:
    void rock_hit(eng::Collider& laser);
};

} // namespace game
