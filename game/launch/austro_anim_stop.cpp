#include "game/launch/austro_anim_stop.hpp"

#include "engine/core/engine.hpp"
#include "game/launch/drive_to_moon.hpp"

namespace game {

void AustroAnimStop::describe(eng::TypeInfo<AustroAnimStop>& t) {
    t.method<&AustroAnimStop::AnimsStop>("AnimsStop").reaches<DriveToMoon>("DriveToMoon");
}

void AustroAnimStop::AnimsStop() {
    eng::current_engine().require("DriveToMoon").require<DriveToMoon>().AustroAnimStop();
}

} // namespace game
