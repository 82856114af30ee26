#include "game/surface/ufo_coll.hpp"

#include "engine/core/game_object.hpp"
#include "engine/physics/collider.hpp"

namespace game {

void UFOColl::describe(eng::TypeInfo<UFOColl>&) {}

void UFOColl::trigger_enter(eng::Collider& other) {
    // Only the zone itself drops stones; a copy of this script anywhere else does nothing.
    if (object().name != "StoneDest" || other.object().tag != "Stons") return;
    other.object().destroy();
}

} // namespace game
