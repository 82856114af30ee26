#include "game/surface/rover_camera.hpp"

#include "engine/core/engine.hpp"
#include "game/shell/follow/smooth_follow.hpp"

namespace game {

eng::Reaches rover_camera_reaches() {
    return {eng::reach<SmoothFollow2D>("Main Camera")};
}

void set_rover_camera(bool on) {
    eng::current_engine().require("Main Camera").require<SmoothFollow2D>().set_enabled(on);
}

} // namespace game
