#include "engine/audio/audio_source.hpp"

#include "engine/audio/clip.hpp"
#include "engine/core/field_codec.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/json.hpp"
#include "engine/core/load_context.hpp"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace eng {
namespace {
std::atomic<std::uint64_t> g_next_id{1};
} // namespace

AudioSource::AudioSource()
    : id_(g_next_id++) {}

void AudioSource::load(const Json& v, LoadContext& ctx) {
    if (!v.is_object()) ctx.fail("expected an object");
    for (auto& [key, value] : v.items()) {
        ctx.field = "audio." + key;
        if (key == "clip")
            FieldCodec<std::string>::load(value, clip, ctx);
        else if (key == "loop")
            FieldCodec<bool>::load(value, loop, ctx);
        else if (key == "play_on_awake")
            FieldCodec<bool>::load(value, play_on_awake, ctx);
        else if (key == "volume")
            FieldCodec<float>::load(value, volume, ctx);
        else if (key == "music")
            FieldCodec<bool>::load(value, music, ctx);
        else
            ctx.fail("unknown key (clip, loop, play_on_awake, volume, music)");
    }
    ctx.field.clear();
}

void AudioSource::dump(Json& o) const {
    o["audio"] = {{"playing", is_playing()}, {"clip", clip}};
}

void AudioSource::copy_from(const Component& other) {
    Component::copy_from(other);
    auto& a = static_cast<const AudioSource&>(other);
    clip = a.clip;
    loop = a.loop;
    play_on_awake = a.play_on_awake;
    volume = a.volume;
    music = a.music;
}

bool AudioSource::can_sound() const {
    return enabled() && object().in_world() && object().active_in_hierarchy() &&
           !object().destroy_requested();
}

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
        time_ = std::fmod(time_, length);
    } else {
        playing_ = false;
        time_ = length;
    }
}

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
