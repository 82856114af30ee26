#include "engine/audio/audio_output.hpp"

#include "engine/audio/audio_source.hpp"
#include "engine/audio/clip.hpp"
#include "engine/core/log.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace eng {
namespace {
constexpr int kFirstChannels = 16;

int mixer_volume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}
} // namespace

AudioOutput::~AudioOutput() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    for (auto& [path, c] : chunks_)
        if (c) Mix_FreeChunk(c);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool AudioOutput::open() {
    if (open_) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log::warning(std::string("no sound device, the game stays silent: ") + SDL_GetError());
        return false;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        log::warning(std::string("no sound output, the game stays silent: ") + Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    channel_owner_.assign(static_cast<std::size_t>(Mix_AllocateChannels(kFirstChannels)), 0);
    open_ = true;
    return true;
}

Mix_Chunk* AudioOutput::chunk(const std::string& clip) {
    std::string path = clip_file(clip).string();
    auto it = chunks_.find(path);
    if (it != chunks_.end()) return it->second;
    Mix_Chunk* c = Mix_LoadWAV(path.c_str());
    if (!c) log::warning("cannot play the sound \"" + clip + "\": " + Mix_GetError());
    return chunks_[path] = c;
}

bool AudioOutput::owns(std::uint64_t owner, int channel) const {
    return channel >= 0 && static_cast<std::size_t>(channel) < channel_owner_.size() &&
           channel_owner_[static_cast<std::size_t>(channel)] == owner;
}

int AudioOutput::start(std::uint64_t owner, const std::string& clip, bool loop) {
    Mix_Chunk* c = chunk(clip);
    if (!c) return -1;
    int channel = 0;
    while (channel < static_cast<int>(channel_owner_.size()) && Mix_Playing(channel))
        ++channel;
    if (channel == static_cast<int>(channel_owner_.size()))
        channel_owner_.resize(static_cast<std::size_t>(Mix_AllocateChannels(
                                  static_cast<int>(channel_owner_.size()) * 2)),
                              0);
    // Silent until the voice's volume is applied, so no sound starts too loud.
    Mix_Volume(channel, 0);
    if (Mix_PlayChannel(channel, c, loop ? -1 : 0) < 0) return -1;
    channel_owner_[static_cast<std::size_t>(channel)] = owner;
    return channel;
}

void AudioOutput::halt(std::uint64_t owner, int channel) {
    if (!owns(owner, channel)) return; // it ended and went to another source meanwhile
    Mix_HaltChannel(channel);
    channel_owner_[static_cast<std::size_t>(channel)] = 0;
}

void AudioOutput::halt_all(std::uint64_t owner, Voice& voice) {
    for (int channel : voice.channels)
        halt(owner, channel);
    voice.channels.clear();
    voice.clip_channel = -1;
}

void AudioOutput::mirror(const AudioSource& s, const std::vector<std::string>& new_shots) {
    if (!open_) return;
    auto [it, created] = voices_.try_emplace(s.id());
    Voice& v = it->second;
    if (created) v.stop_count = s.stop_count();
    v.seen = true;
    v.music = s.music;
    v.volume = s.volume;
    std::erase_if(v.channels, [&](int ch) { return !owns(s.id(), ch); });

    if (s.stop_count() != v.stop_count) halt_all(s.id(), v);
    v.stop_count = s.stop_count();
    if (s.clip_playing() && s.play_count() != v.play_count) {
        halt(s.id(), v.clip_channel);
        v.clip_channel = start(s.id(), s.clip, s.loop);
        if (v.clip_channel >= 0) v.channels.push_back(v.clip_channel);
    }
    v.play_count = s.play_count();
    for (const std::string& shot : new_shots)
        if (int ch = start(s.id(), shot, false); ch >= 0) v.channels.push_back(ch);

    if (s.paused() != v.paused)
        for (int ch : v.channels)
            s.paused() ? Mix_Pause(ch) : Mix_Resume(ch);
    v.paused = s.paused();
    apply_volume(v);
}

void AudioOutput::apply_volume(const Voice& voice) const {
    int volume = mixer_volume(voice.volume * levels_.gain(voice.music));
    for (int ch : voice.channels)
        Mix_Volume(ch, volume);
}

void AudioOutput::set_levels(const SoundLevels& levels) {
    levels_ = levels;
    if (!open_) return;
    for (auto& [owner, voice] : voices_) {
        std::erase_if(voice.channels, [&, id = owner](int ch) { return !owns(id, ch); });
        apply_volume(voice);
    }
}

void AudioOutput::suspend() {
    if (!open_ || suspended_) return;
    suspended_ = true;
    Mix_Pause(-1);
}

void AudioOutput::resume() {
    if (!open_ || !suspended_) return;
    suspended_ = false;
    for (auto& [owner, voice] : voices_)
        if (!voice.paused)
            for (int ch : voice.channels)
                if (owns(owner, ch)) Mix_Resume(ch);
}

void AudioOutput::end_frame() {
    for (auto it = voices_.begin(); it != voices_.end();) {
        if (it->second.seen) {
            it->second.seen = false;
            ++it;
        } else {
            halt_all(it->first, it->second);
            it = voices_.erase(it);
        }
    }
}

int AudioOutput::count_channels(std::uint64_t source, int (*test)(int)) const {
    auto it = voices_.find(source);
    if (it == voices_.end()) return 0;
    const std::vector<int>& channels = it->second.channels;
    return static_cast<int>(std::count_if(channels.begin(), channels.end(),
                                          [&](int ch) { return owns(source, ch) && test(ch); }));
}

int AudioOutput::sounding_channels(std::uint64_t source) const {
    return count_channels(source, Mix_Playing);
}

int AudioOutput::paused_channels(std::uint64_t source) const {
    return count_channels(source, Mix_Paused);
}

int AudioOutput::volume(std::uint64_t source) const {
    auto it = voices_.find(source);
    if (it == voices_.end()) return -1;
    for (int ch : it->second.channels)
        if (owns(source, ch)) return Mix_Volume(ch, -1);
    return -1;
}

} // namespace eng
