#pragma once
// Sound clips: Ogg Vorbis or WAV files under <assets>/sounds, named by their path without
// extension. Their lengths are read from the files, so a headless run knows them too.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace eng {

/// Length in seconds of the PCM data of a WAV file; nullopt when it is not a readable WAV.
std::optional<double> wav_duration(const std::filesystem::path& file);

/// Length in seconds of an Ogg Vorbis file (its last page's sample position over its rate);
/// nullopt when it is not a readable Ogg Vorbis file.
std::optional<double> ogg_duration(const std::filesystem::path& file);

/// Length in seconds of a WAV or Ogg Vorbis file, by its extension.
std::optional<double> sound_duration(const std::filesystem::path& file);

/// The file of a clip of the running engine's assets: <assets>/sounds/<clip>.ogg when there
/// is one, otherwise <clip>.wav.
std::filesystem::path clip_file(const std::string& clip);

/// Length in seconds of a clip of the running engine's assets, read once per clip; 0 (with one
/// warning) when it cannot be read.
float clip_length(const std::string& clip);

class LoadContext;
/// A field check: the clip names a readable sound of the running engine's assets ("" names
/// none and passes).
std::function<void(const std::string&, LoadContext&)> sound_file();

} // namespace eng
