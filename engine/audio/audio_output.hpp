#pragma once
// The sound device (SDL2_mixer): plays what the audio sources play, one channel per clip that
// sounds. A music source's clip is streamed from its file on the mixer's one music stream
// (a second music source takes the stream over); other clips are decoded whole, at their
// first play, and let go of when the owner says (at a change of scene) unless they still
// sound. Without a device the game is silent but otherwise the same.

#include "engine/audio/sound_levels.hpp"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct Mix_Chunk;
struct _Mix_Music;

namespace eng {

class AudioSource;

class AudioOutput {
  public:
    AudioOutput() = default;
    ~AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    /// Opens the default sound device; false, with a warning, when there is none.
    bool open();
    bool is_open() const { return open_; }
    /// Stops every sound and closes the device, which first lets its last buffers play out.
    /// Nothing plays after it.
    void close();
    /// At the end of the process: stops every sound at once and leaves the device open, to
    /// be closed by the process's end. Closing waits for the device's last buffers (a tenth
    /// of a second or more, on some systems far longer) that nobody would hear. Nothing plays
    /// after it, and it is not opened again.
    void leave_for_exit();

    /// Brings the device in line with `source`, starting the one-shots in `new_shots`.
    void mirror(const AudioSource& source, const std::vector<std::string>& new_shots);
    /// Silences the sources that were not mirrored since the last call (they are gone).
    void end_frame();
    /// Lets go of the decoded clips that no channel plays; they are decoded again when they
    /// play next.
    void forget_silent_clips();
    /// How many clips are held decoded.
    std::size_t decoded_clips() const { return chunks_.size(); }

    /// The player's levels, applied to every source from now on.
    void set_levels(const SoundLevels& levels);
    const SoundLevels& levels() const { return levels_; }
    /// Holds every sound where it is while the game is away (no frames run then), and lets
    /// go of what the sources themselves do not hold.
    void suspend();
    void resume();

    /// Channels that sound for this source now (tests and diagnostics).
    int sounding_channels(std::uint64_t source) const;
    /// Of those, how many are paused.
    int paused_channels(std::uint64_t source) const;
    /// The mixer volume (0 to 128) of the source's sound; -1 when it has none.
    int volume(std::uint64_t source) const;

  private:
    struct Voice {
        unsigned play_count = 0;
        unsigned stop_count = 0;
        bool paused = false;
        bool music = false;
        float volume = 1;
        int clip_channel = -1;
        std::vector<int> channels;
        bool seen = false;
    };

    /// Halts every channel and the stream, and frees every clip: the device plays no more.
    void silence();
    Mix_Chunk* chunk(const std::string& clip);
    _Mix_Music* stream(const std::string& clip);
    int start(std::uint64_t owner, const std::string& clip, bool loop, bool streamed);
    void apply_volume(const Voice& voice) const;
    void halt(std::uint64_t owner, int channel);
    void halt_all(std::uint64_t owner, Voice& voice);
    bool owns(std::uint64_t owner, int channel) const;
    int count_channels(std::uint64_t source, int (*test)(int)) const;

    bool open_ = false;
    /// Left open for the process's end (leave_for_exit).
    bool left_ = false;
    /// The audio subsystem was started (and is stopped by the destructor).
    bool started_ = false;
    bool suspended_ = false;
    SoundLevels levels_;
    std::map<std::string, Mix_Chunk*> chunks_;
    std::map<std::string, _Mix_Music*> streams_;
    /// The source whose clip the music stream plays (0: none).
    std::uint64_t stream_owner_ = 0;
    std::map<std::uint64_t, Voice> voices_;
    /// The source each channel was last started for (0: none).
    std::vector<std::uint64_t> channel_owner_;
};

} // namespace eng
