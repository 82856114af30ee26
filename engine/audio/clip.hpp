#pragma once
// Sound clips: WAV files under <assets>/sounds, named by their path without extension.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace eng {

/// Length in seconds of the PCM data of a WAV file; nullopt when it is not a readable WAV.
std::optional<double> wav_duration(const std::filesystem::path& file);

/// The file of a clip of the running engine's assets ("music" -> <assets>/sounds/music.wav).
std::filesystem::path clip_file(const std::string& clip);

/// Length in seconds of a clip of the running engine's assets, read once per file; 0 (with one
/// warning) when it cannot be read.
float clip_length(const std::string& clip);

class LoadContext;
/// A field check: the clip names a readable sound of the running engine's assets ("" names
/// none and passes).
std::function<void(const std::string&, LoadContext&)> sound_file();

} // namespace eng
