/*
 * Switches the camera follow by enabling or disabling SmoothFollow2D on "Main Camera", which is
 * looked up by name at each call.
 */
#include "game/surface/rover_camera.hpp"

#include "engine/core/game_object.hpp"
#include "game/shell/follow/smooth_follow.hpp"
#include "game/shell/scene_lookup.hpp"

namespace game {

eng::Reaches rover_camera_reaches() {
    return {eng::reach<SmoothFollow2D>("Main Camera")};
}

void set_rover_camera(bool on) {
    named("Main Camera").require<SmoothFollow2D>().set_enabled(on);
}

} // namespace game
