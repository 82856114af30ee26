#pragma once
// The player's sound levels: all sound on or muted, and the volumes of the music and of the
// sound effects, kept in the stored preferences so that they outlast the run.

#include <string_view>

namespace eng {

class Prefs;

struct SoundLevels {
    bool muted = false;
    /// Percent, 0 to 100.
    int music = 100;
    int effects = 100;

    /// What the volume of a source is multiplied by: 0 while muted.
    float gain(bool is_music) const;
    bool operator==(const SoundLevels&) const = default;
};

class SoundSettings {
  public:
    static constexpr std::string_view muted_key = "Muted";
    static constexpr std::string_view music_key = "MusicVolume";
    static constexpr std::string_view effects_key = "EffectsVolume";
    /// How far one press moves a volume.
    static constexpr int step = 10;

    explicit SoundSettings(Prefs& prefs)
        : prefs_(prefs) {}

    /// The stored levels; a volume stored outside 0..100 counts as the nearer end.
    SoundLevels levels() const;
    SoundLevels toggle_mute();
    /// Moves a volume by `delta` within 0..100 and turns the sound on: a player who changes
    /// a volume wants to hear the change.
    SoundLevels change_music(int delta) { return change(music_key, delta); }
    SoundLevels change_effects(int delta) { return change(effects_key, delta); }

  private:
    SoundLevels change(std::string_view key, int delta);

    Prefs& prefs_;
};

} // namespace eng
