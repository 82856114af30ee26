/*
 * Forwards the end of a climb to the scene's DriveToMoon, found by name at each call, which then
 * seats the astronaut that Counter points to.
 */
#include "game/launch/austro_anim_stop.hpp"

#include "engine/core/game_object.hpp"
#include "game/launch/drive_to_moon.hpp"
#include "game/shell/scene_lookup.hpp"

namespace game {

void AustroAnimStop::describe(eng::TypeInfo<AustroAnimStop>& t) {
    t.method<&AustroAnimStop::AnimsStop>("AnimsStop").reaches<DriveToMoon>("DriveToMoon");
}

void AustroAnimStop::AnimsStop() {
    named("DriveToMoon").require<DriveToMoon>().AustroAnimStop();
}

} // namespace game
