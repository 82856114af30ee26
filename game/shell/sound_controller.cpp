/*
 * Plays and stops named audio sources through one shared instance; it keeps no state, since each
 * call finds the object again and asks its source whether it is playing.
 */
#include "game/shell/sound_controller.hpp"

#include "engine/audio/audio_source.hpp"
#include "engine/core/game_object.hpp"
#include "game/shell/scene_lookup.hpp"

namespace game {

SoundController& SoundController::Inst() {
    static SoundController inst;
    return inst;
}

void SoundController::SoundPlaying(const std::string& SName) {
    auto& audio = named(SName).require<eng::AudioSource>();
    if (!audio.is_playing()) audio.play();
}

void SoundController::SoundStop(const std::string& SName) {
    auto& audio = named(SName).require<eng::AudioSource>();
    if (audio.is_playing()) audio.stop();
}

} // namespace game
