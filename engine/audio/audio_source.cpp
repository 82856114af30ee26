/*
 * Keeps what a source plays as plain state, without touching a sound device: clips end by their
 * length as advance() counts time. Plays and stops are counted, so that an observer can notice
 * them by comparing numbers, and new one-shots wait in a list until take_new_one_shots() hands
 * them over.
 */
#include "engine/audio/audio_source.hpp"

#include "engine/audio/clip.hpp"
#include "engine/core/component_info.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/json.hpp"
#include "engine/core/load_context.hpp"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace eng {
namespace {
// Starts at 1 because the sound output uses 0 for no owner.
std::atomic<std::uint64_t> g_next_id{1};
} // namespace

AudioSource::AudioSource()
    : id_(g_next_id++) {}

void AudioSource::describe(ComponentInfo<AudioSource>& c) {
    c.field("clip", &AudioSource::clip, sound_file())
        .field("loop", &AudioSource::loop)
        .field("play_on_awake", &AudioSource::play_on_awake)
        .field("volume", &AudioSource::volume, in_range(0, 1))
        .field("music", &AudioSource::music)
        .field("play_with_particles", &AudioSource::play_with_particles)
        .shown("playing", [](const AudioSource& a) { return a.is_playing(); })
        .shown("time", [](const AudioSource& a) { return a.time(); });
}

bool AudioSource::can_sound() const {
    return enabled() && object().in_world() && object().active_in_hierarchy() &&
           !object().destroy_requested();
}

// Starts over from 0 even when already playing; a clip without length ends the current play and is
// not counted.
void AudioSource::play() {
    if (!can_sound()) return;
    if (clip_length(clip) <= 0) {
        playing_ = false;
        return;
    }
    playing_ = true;
    paused_ = false;
    time_ = 0;
    ++play_count_;
}

void AudioSource::pause() {
    if (is_playing()) paused_ = true;
}

void AudioSource::unpause() {
    paused_ = false;
}

// With nothing to stop, the count stays as it is and the output halts nothing.
void AudioSource::stop() {
    if (!playing_ && one_shots_.empty() && !paused_) return;
    playing_ = false;
    paused_ = false;
    time_ = 0;
    one_shots_.clear();
    new_one_shots_.clear();
    ++stop_count_;
}

void AudioSource::play_one_shot(const std::string& shot) {
    if (!can_sound()) return;
    float length = clip_length(shot);
    if (length <= 0) return;
    // The time left is kept apart from the name, which is needed only until the output starts the
    // sound.
    one_shots_.push_back(length);
    new_one_shots_.push_back(shot);
}

bool AudioSource::is_playing() const {
    return !paused_ && (playing_ || !one_shots_.empty());
}

void AudioSource::advance(float dt) {
    if (paused_) return;
    for (float& left : one_shots_)
        left -= dt;
    std::erase_if(one_shots_, [](float left) { return left <= 0; });
    if (!playing_) return;
    time_ += dt;
    float length = clip_length(clip);
    if (time_ < length) return;
    if (loop) {
        // Keeps the overshoot: 2.5 s into a 2 s clip becomes 0.5 s.
        time_ = std::fmod(time_, length);
    } else {
        playing_ = false;
        time_ = length;
    }
}

// Acts on changes only, so repeated calls with the same value do not restart the clip.
void AudioSource::set_live(bool live) {
    if (live == live_) return;
    live_ = live;
    if (!live)
        stop();
    else if (play_on_awake)
        play();
}

std::vector<std::string> AudioSource::take_new_one_shots() {
    std::vector<std::string> shots;
    shots.swap(new_one_shots_);
    return shots;
}

void AudioSource::attached() {
    set_live(can_sound());
}
void AudioSource::detached() {
    set_live(false);
}
void AudioSource::enabled_changed() {
    set_live(can_sound());
}

} // namespace eng
