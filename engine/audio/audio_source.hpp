#pragma once
// An audio source: plays its clip (a WAV file under assets/sounds) or one-shot clips. Whether
// it is playing follows the game clock, so a headless run knows when a clip has ended.

#include "engine/core/component.hpp"

#include <string>

namespace eng {

class AudioSource : public Component {
  public:
    std::string_view kind() const override { return "audio"; }
    void load(const Json& value, LoadContext& ctx) override;
    void dump(Json& object_json) const override;
    void copy_from(const Component& other) override;

    /// Clip path under assets/sounds without extension ("music"); "" for none.
    std::string clip;
    bool loop = false;
    bool play_on_awake = false;
    float volume = 1;

    void play();
    void pause();
    /// Continues a paused clip.
    void unpause();
    void stop();
    /// Plays `clip` once over whatever this source plays.
    void play_one_shot(const std::string& clip);
    bool is_playing() const;
    /// Seconds into the clip.
    float time() const { return time_; }

    /// Advances by `dt` (engine use).
    void advance(float dt);

  private:
    float time_ = 0;
    bool playing_ = false;
    bool paused_ = false;
};

/// Length in seconds of a sound under assets/sounds (0 if it cannot be read).
float clip_length(const std::string& clip);

} // namespace eng
