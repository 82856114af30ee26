/*
 * Shifts the camera by the gap between the target and the world point now under the anchor, which
 * brings the two together.
 */
#include "game/shell/follow/smooth_follow.hpp"

#include "engine/core/engine.hpp"
#include "engine/render/camera.hpp"

namespace game {

void AnchoredFollow::update() {
    eng::GameObject* followed = target.get();
    if (!followed) return;
    auto& camera = object().require<eng::Camera>();
    eng::Vec3 goal = followed->position();
    // The anchor is taken at the target's own depth, so that the gap is measured in the target's
    // plane.
    float depth = camera.world_to_viewport(goal).z;
    eng::Vec3 anchor = camera.viewport_to_world({anchor_x_, anchor_y_, depth});
    eng::Vec3 destination = object().position() + (goal - anchor);
    object().set_position(eng::smooth_damp(object().position(), destination, velocity, 0,
                                           eng::current_engine().clock.delta));
}

} // namespace game
