#pragma once
// A sound player for scene scripts: plays and stops the audio source of a scene object by name.

#include <string>

namespace game {

class SoundController {
  public:
    static SoundController& Inst();
    /// Plays the object's audio source unless it is already playing.
    void SoundPlaying(const std::string& SName);
    /// Stops the object's audio source if it is playing.
    void SoundStop(const std::string& SName);

  private:
    SoundController() = default;
};

} // namespace game
