/*
 * Turns a pass number into world places by adding its tower slot's current position to the table
 * row.
 */
#include "game/building/tool_passes.hpp"

#include "engine/core/game_object.hpp"
#include "game/shell/scene_lookup.hpp"

namespace game {

ToolPass tool_pass(int k) {
    const eng::Vec3 slot = numbered("TowerSet", tower_of_pass(k)).position();
    return kToolPassTable[static_cast<std::size_t>(k - 1)].moved({slot.x, slot.y});
}

} // namespace game
