/*
 * Keeps a target at a fixed viewport point by shifting the camera, each frame, by the gap between
 * the target and the world point now under the anchor.
 */
#include "game/shell/follow/smooth_follow.hpp"

#include "engine/core/clock.hpp"
#include "engine/core/game_object.hpp"
#include "engine/render/camera.hpp"
#include "game/shell/scene_lookup.hpp"

namespace game {

void AnchoredFollow::update() {
    eng::GameObject* followed = target.get();
    if (!followed) return;
    auto& camera = object().require<eng::Camera>();
    eng::Vec3 goal = followed->position();
    // Taking the anchor at the target's own depth keeps the shift parallel to the screen.
    float depth = camera.world_to_viewport(goal).z;
    eng::Vec3 anchor = camera.viewport_to_world({anchor_x_, anchor_y_, depth});
    eng::Vec3 destination = object().position() + (goal - anchor);
    object().set_position(
        eng::smooth_damp(object().position(), destination, velocity, 0, engine().clock.delta));
}

} // namespace game
