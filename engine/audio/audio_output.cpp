/*
 * Turns the state of audio sources into SDL_mixer calls. mirror() compares a source with the Voice
 * kept for it and starts, halts or pauses what changed; end_frame() then drops the voices that
 * were not mirrored since its last call. The mixer's channels are reused when a sound ends, so
 * channel_owner_ and stream_owner_ record who started each one last, and a voice's channel numbers
 * are checked against them before they are acted on. Nothing is started until open() has
 * succeeded.
 */
#include "engine/audio/audio_output.hpp"

#include "engine/audio/alsa_messages.hpp"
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

// Clamped before scaling, so a loud source cannot pass the mixer's maximum of 128: 0.5 gives 64,
// and 1.7 gives 128.
int mixer_volume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// The music stream stands beside the mixer's channels under a number of its own.
constexpr int kStream = -2;
int is_sounding(int ch) {
    return ch == kStream ? Mix_PlayingMusic() : Mix_Playing(ch);
}
int is_held(int ch) {
    return ch == kStream ? Mix_PausedMusic() : Mix_Paused(ch);
}
void hold(int ch) {
    ch == kStream ? Mix_PauseMusic() : Mix_Pause(ch);
}
void let_go(int ch) {
    ch == kStream ? Mix_ResumeMusic() : Mix_Resume(ch);
}
// A volume of -1 changes nothing and only returns the current one, which is how volume() reads it.
int set_volume(int ch, int volume) {
    return ch == kStream ? Mix_VolumeMusic(volume) : Mix_Volume(ch, volume);
}
} // namespace

AudioOutput::~AudioOutput() {
    close();
    // The subsystem stops here, on the thread that started it, beside SDL's others; one
    // left for the process's end would close its device first.
    if (started_ && !left_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioOutput::close() {
    if (!open_) return;
    silence();
    Mix_CloseAudio();
}

// left_ is set even if the device was never opened, so a later open() returns false.
void AudioOutput::leave_for_exit() {
    if (open_) silence();
    left_ = true;
}

void AudioOutput::silence() {
    open_ = false;
    // Once these return, the device's thread plays nothing of ours: the clips may go.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    // A clip that failed to load is kept as a null entry, hence the check before freeing.
    for (auto& [path, c] : chunks_)
        if (c) Mix_FreeChunk(c);
    chunks_.clear();
    for (auto& [path, m] : streams_)
        if (m) Mix_FreeMusic(m);
    streams_.clear();
    voices_.clear();
    channel_owner_.clear();
    stream_owner_ = 0;
}

// May be called again after a failure: started_ keeps the audio subsystem from being started a
// second time when only the mixer failed to open.
bool AudioOutput::open() {
    if (open_ || left_) return open_;
    if (!started_) {
        route_alsa_messages_to_log();
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            log::warning(std::string("no sound device, the game stays silent: ") + SDL_GetError());
            return false;
        }
        started_ = true;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        log::warning(std::string("no sound output, the game stays silent: ") + Mix_GetError());
        return false;
    }
    // Sized by the count the mixer returns, not the one asked for, so that each channel has its
    // entry in the owner table.
    channel_owner_.assign(static_cast<std::size_t>(Mix_AllocateChannels(kFirstChannels)), 0);
    // The mixer marks a paused channel with SDL's tick count, which reads 0 in SDL's first
    // millisecond: a pause then would not hold.
    while (SDL_GetTicks() == 0)
        SDL_Delay(1);
    open_ = true;
    return true;
}

// Clips are kept by file path. A failed load is stored as null, so the file is not tried again and
// the warning comes once.
Mix_Chunk* AudioOutput::chunk(const std::string& clip) {
    std::string path = clip_file(clip).string();
    auto it = chunks_.find(path);
    if (it != chunks_.end()) return it->second;
    Mix_Chunk* c = Mix_LoadWAV(path.c_str());
    if (!c) log::warning("cannot play the sound \"" + clip + "\": " + Mix_GetError());
    return chunks_[path] = c;
}

Mix_Music* AudioOutput::stream(const std::string& clip) {
    std::string path = clip_file(clip).string();
    auto it = streams_.find(path);
    if (it != streams_.end()) return it->second;
    Mix_Music* m = Mix_LoadMUS(path.c_str());
    if (!m) log::warning("cannot play the music \"" + clip + "\": " + Mix_GetError());
    return streams_[path] = m;
}

// A channel of -1, the mark for no sound, fails the range check and so belongs to nobody.
bool AudioOutput::owns(std::uint64_t owner, int channel) const {
    if (channel == kStream) return stream_owner_ == owner;
    return channel >= 0 && static_cast<std::size_t>(channel) < channel_owner_.size() &&
           channel_owner_[static_cast<std::size_t>(channel)] == owner;
}

// Returns the channel, kStream for music, or -1 on failure. As kStream is itself negative, a
// caller that may start music must compare with -1 and not test for less than 0.
int AudioOutput::start(std::uint64_t owner, const std::string& clip, bool loop, bool streamed) {
    if (streamed) {
        Mix_Music* m = stream(clip);
        if (!m) return -1;
        Mix_VolumeMusic(0); // silent until the voice's volume is applied, as below
        if (Mix_PlayMusic(m, loop ? -1 : 0) < 0) return -1;
        // Overwriting the owner is what takes the stream from an earlier music source: its voice
        // still lists kStream, but owns() now refuses it.
        stream_owner_ = owner;
        return kStream;
    }
    Mix_Chunk* c = chunk(clip);
    if (!c) return -1;
    int channel = 0;
    // A paused channel still counts as playing for the mixer, so a held sound does not lose its
    // channel here.
    while (channel < static_cast<int>(channel_owner_.size()) && Mix_Playing(channel))
        ++channel;
    // With every channel busy the number doubles, say from 16 to 32, and the search's end, 16, is
    // the first of the new ones.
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
    if (channel == kStream) {
        Mix_HaltMusic();
        stream_owner_ = 0;
        return;
    }
    Mix_HaltChannel(channel);
    channel_owner_[static_cast<std::size_t>(channel)] = 0;
}

void AudioOutput::halt_all(std::uint64_t owner, Voice& voice) {
    for (int channel : voice.channels)
        halt(owner, channel);
    voice.channels.clear();
    voice.clip_channel = -1;
}

// The order of steps matters: channels that now belong to others are dropped first, then a stop is
// carried out before a new play, so a source that stopped and played again since the last call
// loses its old sounds and keeps the new one.
void AudioOutput::mirror(const AudioSource& s, const std::vector<std::string>& new_shots) {
    if (!open_) return;
    auto [it, created] = voices_.try_emplace(s.id());
    Voice& v = it->second;
    // Stops from before the voice existed are ignored, while its play count stays 0, so a clip
    // that was already playing gets started.
    if (created) v.stop_count = s.stop_count();
    v.seen = true;
    v.music = s.music;
    v.volume = s.volume;
    std::erase_if(v.channels, [&](int ch) { return !owns(s.id(), ch); });

    if (s.stop_count() != v.stop_count) halt_all(s.id(), v);
    v.stop_count = s.stop_count();
    // Only the difference counts: two plays since the last call, from 3 to 5, start the clip once.
    if (s.clip_playing() && s.play_count() != v.play_count) {
        halt(s.id(), v.clip_channel);
        v.clip_channel = start(s.id(), s.clip, s.loop, s.music);
        if (v.clip_channel != -1) v.channels.push_back(v.clip_channel);
    }
    v.play_count = s.play_count();
    for (const std::string& shot : new_shots)
        if (int ch = start(s.id(), shot, false, false); ch >= 0) v.channels.push_back(ch);

    if (s.paused() != v.paused)
        for (int ch : v.channels)
            s.paused() ? hold(ch) : let_go(ch);
    v.paused = s.paused();
    // Comes last because start() leaves new sounds at volume 0.
    apply_volume(v);
}

// The source's volume is multiplied by the player's level for music or for other sounds: 0.5 times
// 0.5 gives 32 of 128.
void AudioOutput::apply_volume(const Voice& voice) const {
    int volume = mixer_volume(voice.volume * levels_.gain(voice.music));
    for (int ch : voice.channels)
        set_volume(ch, volume);
}

// The levels are stored even while the device is closed, and mirror() applies them once it is
// open.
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
    Mix_PauseMusic();
}

void AudioOutput::resume() {
    if (!open_ || !suspended_) return;
    suspended_ = false;
    // Resumes voice by voice, since resuming all channels at once would also release the sounds
    // whose own source is paused.
    for (auto& [owner, voice] : voices_)
        if (!voice.paused)
            for (int ch : voice.channels)
                if (owns(owner, ch)) let_go(ch);
}

// Clears the mark that mirror() sets, so every source that should go on sounding must be mirrored
// again before the next call.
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

void AudioOutput::forget_silent_clips() {
    std::erase_if(chunks_, [](const auto& item) {
        Mix_Chunk* c = item.second;
        if (!c) return false; // one that cannot be read is warned of once
        // Passing -1 asks for the number of channels without changing it. The mixer can still name
        // the last chunk of a channel that has ended, so the channel must also be playing for the
        // clip to be kept.
        for (int ch = 0, n = Mix_AllocateChannels(-1); ch < n; ++ch)
            if (Mix_Playing(ch) && Mix_GetChunk(ch) == c) return false;
        Mix_FreeChunk(c);
        return true;
    });
}

int AudioOutput::count_channels(std::uint64_t source, int (*test)(int)) const {
    if (!open_) return 0;
    auto it = voices_.find(source);
    if (it == voices_.end()) return 0;
    const std::vector<int>& channels = it->second.channels;
    return static_cast<int>(std::count_if(channels.begin(), channels.end(),
                                          [&](int ch) { return owns(source, ch) && test(ch); }));
}

int AudioOutput::sounding_channels(std::uint64_t source) const {
    return count_channels(source, is_sounding);
}

int AudioOutput::paused_channels(std::uint64_t source) const {
    return count_channels(source, is_held);
}

// One owned channel is enough to ask, as apply_volume() gives all channels of a voice the same
// volume.
int AudioOutput::volume(std::uint64_t source) const {
    if (!open_) return -1;
    auto it = voices_.find(source);
    if (it == voices_.end()) return -1;
    for (int ch : it->second.channels)
        if (owns(source, ch)) return set_volume(ch, -1);
    return -1;
}

} // namespace eng
