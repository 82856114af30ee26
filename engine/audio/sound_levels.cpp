/*
 * SoundSettings keeps no copy of the levels: they are read from the preferences through levels()
 * each time, and a change is written first and then read back, so callers get what the store now
 * holds.
 */
#include "engine/audio/sound_levels.hpp"

#include "engine/core/prefs.hpp"

#include <algorithm>
#include <string>

namespace eng {

float SoundLevels::gain(bool is_music) const {
    if (muted) return 0;
    return static_cast<float>(std::clamp(is_music ? music : effects, 0, 100)) / 100;
}

SoundLevels SoundSettings::levels() const {
    auto volume = [&](std::string_view key) {
        return std::clamp(prefs_.get(std::string(key), 100), 0, 100);
    };
    return {.muted = prefs_.get(std::string(muted_key)) != 0,
            .music = volume(music_key),
            .effects = volume(effects_key)};
}

SoundLevels SoundSettings::toggle_mute() {
    prefs_.set(std::string(muted_key), levels().muted ? 0 : 1);
    return levels();
}

SoundLevels SoundSettings::change(std::string_view key, int delta) {
    SoundLevels now = levels();
    // The start is already clamped, so a stored 130 moved by -10 becomes 90, not 100.
    int volume = key == music_key ? now.music : now.effects;
    // Both keys in one write: the new volume is never stored with the sound still off.
    prefs_.set_all(
        {{std::string(key), std::clamp(volume + delta, 0, 100)}, {std::string(muted_key), 0}});
    return levels();
}

} // namespace eng
