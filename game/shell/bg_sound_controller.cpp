#include "game/shell/bg_sound_controller.hpp"

#include "engine/core/game_object.hpp"

namespace game {

void BgSoundController::awake() {
    if (instance && instance != this) {
        object().destroy();
        return;
    }
    instance = this;
    object().keep_across_scenes();
}

void BgSoundController::on_destroy() {
    // The keeper lives for the whole process; this only matters when the engine shuts down.
    if (instance == this) instance = nullptr;
}

} // namespace game
