#include "engine/audio/clip.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/load_context.hpp"
#include "engine/core/log.hpp"

#include <array>
#include <cstdint>
#include <fstream>
#include <map>

namespace eng {
namespace {

std::uint32_t read_u32(const unsigned char* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}

} // namespace

std::optional<double> wav_duration(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::array<unsigned char, 12> riff{};
    if (!in.read(reinterpret_cast<char*>(riff.data()), riff.size())) return std::nullopt;
    if (std::string_view(reinterpret_cast<char*>(riff.data()), 4) != "RIFF" ||
        std::string_view(reinterpret_cast<char*>(riff.data() + 8), 4) != "WAVE")
        return std::nullopt;
    std::uint32_t byte_rate = 0;
    std::array<unsigned char, 8> chunk{};
    while (in.read(reinterpret_cast<char*>(chunk.data()), chunk.size())) {
        std::string_view id(reinterpret_cast<char*>(chunk.data()), 4);
        std::uint32_t size = read_u32(chunk.data() + 4);
        if (id == "fmt ") {
            std::array<unsigned char, 16> fmt{};
            if (size < fmt.size() || !in.read(reinterpret_cast<char*>(fmt.data()), fmt.size()))
                return std::nullopt;
            byte_rate = read_u32(fmt.data() + 8);
            size -= static_cast<std::uint32_t>(fmt.size());
        } else if (id == "data") {
            if (byte_rate == 0) return std::nullopt; // data before its format, or a bad format
            // A streaming writer may leave the size unset: count what the file really holds.
            auto start = in.tellg();
            in.seekg(0, std::ios::end);
            auto available = static_cast<std::uint64_t>(in.tellg() - start);
            return static_cast<double>(std::min<std::uint64_t>(size, available)) / byte_rate;
        }
        in.seekg(size + (size & 1u), std::ios::cur); // chunks are padded to an even size
    }
    return std::nullopt;
}

std::filesystem::path clip_file(const std::string& clip) {
    return std::filesystem::path(current_engine().assets()) / "sounds" / (clip + ".wav");
}

float clip_length(const std::string& clip) {
    if (clip.empty() || !has_engine()) return 0;
    static std::map<std::string, float> lengths;
    std::string path = clip_file(clip).string();
    auto it = lengths.find(path);
    if (it != lengths.end()) return it->second;
    std::optional<double> seconds = wav_duration(path);
    if (!seconds) log::warning("cannot read the sound \"" + clip + "\" (" + path + ")");
    return lengths[path] = static_cast<float>(seconds.value_or(0));
}

std::function<void(const std::string&, LoadContext&)> sound_file() {
    return [](const std::string& clip, LoadContext& ctx) {
        if (clip.empty() || !has_engine()) return;
        if (!wav_duration(clip_file(clip)))
            ctx.fail("no readable sound \"" + clip + "\" (sounds/" + clip + ".wav)");
    };
}

} // namespace eng
