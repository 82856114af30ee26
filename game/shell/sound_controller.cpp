/*
 * Looks the object up by name on every call and touches its audio source only when the playing
 * state has to change.
 */
#include "game/shell/sound_controller.hpp"

#include "engine/audio/audio_source.hpp"
#include "engine/core/engine.hpp"

namespace game {

SoundController& SoundController::Inst() {
    static SoundController inst;
    return inst;
}

void SoundController::SoundPlaying(const std::string& SName) {
    auto& audio = eng::current_engine().require(SName).require<eng::AudioSource>();
    // Lets a script call this every frame without restarting the clip.
    if (!audio.is_playing()) audio.play();
}

void SoundController::SoundStop(const std::string& SName) {
    auto& audio = eng::current_engine().require(SName).require<eng::AudioSource>();
    if (audio.is_playing()) audio.stop();
}

} // namespace game
