#pragma once
// The hint arrow that points at what to touch next ("Arrow"), as a child follows it.

#include "engine/core/math.hpp"
#include "game/autoplay/player.hpp"

namespace game::autoplay {

inline bool arrow_shown(const Player& p) {
    return p.visible("Arrow");
}

/// Where a child touches: a little below the arrow's tip, wherever it is in its bob.
inline eng::Vec3 under_arrow(const Player& p) {
    const eng::Vec3 a = p.where("Arrow");
    return {a.x, a.y - 0.65f, 0};
}

} // namespace game::autoplay
