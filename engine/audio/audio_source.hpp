#pragma once
// An audio source: plays its clip (a sound file under assets/sounds) or one-shot clips. Whether
// it is playing follows the game clock, so a headless run knows when a clip has ended. Only a
// live source sounds: one in the world, on an active object, itself enabled. A source that
// stops being live stops; one that becomes live plays if it plays on awake.

#include "engine/core/component.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace eng {

class AudioSource : public Component {
  public:
    AudioSource();

    std::string_view kind() const override { return "audio"; }
    static void describe(ComponentInfo<AudioSource>& c);

    /// Clip path under assets/sounds without extension ("music"); "" for none.
    std::string clip;
    bool loop = false;
    bool play_on_awake = false;
    /// 0 (silent) to 1 (full).
    float volume = 1;
    /// Music rather than a sound effect: the player sets the two volumes apart.
    bool music = false;
    /// Plays from its start each time the particle system of its object plays (a burst's
    /// sound, set in the scene where the burst is).
    bool play_with_particles = false;

    /// Plays the clip from its start. Does nothing when the source is not live; a clip that
    /// cannot be read never plays.
    void play();
    /// Holds the clip and the one-shots where they are.
    void pause();
    /// Continues a paused clip.
    void unpause();
    /// Ends the clip and the one-shots.
    void stop();
    /// Plays `clip` once over whatever this source plays.
    void play_one_shot(const std::string& clip);
    /// The clip or a one-shot is playing (not paused).
    bool is_playing() const;
    /// Seconds into the clip.
    float time() const { return time_; }

    /// Advances by `dt` seconds of game time (engine use).
    void advance(float dt);
    /// Whether the source can sound now (engine use, see above).
    void set_live(bool live);

    // What the audio output mirrors into the sound device.
    /// Never reused by another source of the process.
    std::uint64_t id() const { return id_; }
    bool clip_playing() const { return playing_; }
    bool paused() const { return paused_; }
    /// Increases with every start of the clip and with every stop.
    unsigned play_count() const { return play_count_; }
    unsigned stop_count() const { return stop_count_; }
    /// The one-shot clips started since the last call.
    std::vector<std::string> take_new_one_shots();

  protected:
    void attached() override;
    void detached() override;
    void enabled_changed() override;

  private:
    bool can_sound() const;

    std::uint64_t id_;
    float time_ = 0;
    bool playing_ = false;
    bool paused_ = false;
    bool live_ = false;
    unsigned play_count_ = 0;
    unsigned stop_count_ = 0;
    /// Seconds left of each one-shot.
    std::vector<float> one_shots_;
    std::vector<std::string> new_one_shots_;
};

} // namespace eng
