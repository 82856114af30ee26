/*
 * Gives fourteen separate flags a lookup by number and registers the address of each under its
 * name.
 */
#include "game/shell/game_manager.hpp"

#include "engine/core/errors.hpp"
#include "engine/core/registry.hpp"

#include <array>
#include <string>

namespace game {

GameManager& GameManager::Instance() {
    // The instance never moves, so the registered addresses stay valid.
    static GameManager instance;
    return instance;
}

bool& GameManager::tool(int k) {
    std::array<bool*, 14> flags{&Tool1, &Tool2, &Tool3,  &Tool4,  &Tool5,  &Tool6,  &Tool7,
                                &Tool8, &Tool9, &Tool10, &Tool11, &Tool12, &Tool13, &Tool14};
    // Checked before the array is indexed: 0 and 15 end the step, while 14 reads index 13.
    if (k < 1 || k > 14) eng::abort_step("there is no tool flag " + std::to_string(k));
    return *flags[static_cast<std::size_t>(k - 1)];
}

void register_game_manager_statics() {
    for (int k = 1; k <= 14; ++k)
        eng::registry().add_static("GameManager.Tool" + std::to_string(k),
                                   &GameManager::Instance().tool(k));
}

} // namespace game
