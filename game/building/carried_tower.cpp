#include "game/building/carried_tower.hpp"

#include "engine/core/game_object.hpp"

namespace game {

void CarriedTower::SetDown() {
    eng::GameObject* carrier = object().parent();
    eng::GameObject& site = *ground;
    // Towers of UFOs still waiting are under inactive UFOs; those set down are on the ground.
    if (!carrier || carrier == &site || !carrier->active_in_hierarchy()) return;
    object().set_parent(&site, true);
}

} // namespace game
