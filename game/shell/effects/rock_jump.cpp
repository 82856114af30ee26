/*
 * Starts two tweens on one piece that run together for 3 seconds, a spin and a jump.
 */
#include "game/shell/effects/rock_jump.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/random.hpp"
#include "engine/tween/tween_system.hpp"
#include "game/shell/scene_lookup.hpp"

namespace game {

void rock_jump(eng::GameObject& piece, float dy_low, float dy_high) {
    eng::ScriptEngine& e = engine();
    float dx = e.random.range(-1.5f, 0.2f);
    float dy = e.random.range(dy_low, dy_high);
    e.tweens.spin_z(piece, 1440, 3);
    eng::Vec3 p = piece.local_position();
    // The jump target is absolute in the parent's space, so the random offsets are added to the
    // present position; z becomes 0.
    e.tweens.jump_local(piece, {p.x + dx, p.y + dy, 0}, e.random.range(3.0f, 5.0f), 3);
}

} // namespace game
