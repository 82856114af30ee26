#include "game/shell/motion_sound.hpp"

#include "engine/audio/audio_source.hpp"
#include "engine/core/game_object.hpp"

namespace game {

void MotionSound::describe(eng::TypeInfo<MotionSound>& t) {
    t.beside<eng::AudioSource>();
}

void MotionSound::start() {
    last_ = object().local_position();
}

void MotionSound::update() {
    // Moves made since the last frame (tweens advance after the behaviours' update).
    const eng::Vec3 now = object().local_position();
    const bool moving = (now - last_).length() > 1e-5f;
    last_ = now;
    auto& sound = object().require<eng::AudioSource>();
    if (moving && !sound.is_playing())
        sound.play();
    else if (!moving && sound.is_playing())
        sound.stop();
}

} // namespace game
