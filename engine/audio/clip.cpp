#include "engine/audio/clip.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/load_context.hpp"
#include "engine/core/log.hpp"

#include <algorithm>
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

std::uint64_t read_u64(const unsigned char* p) {
    return std::uint64_t(read_u32(p)) | std::uint64_t(read_u32(p + 4)) << 32;
}

} // namespace

std::optional<double> ogg_duration(const std::filesystem::path& file) {
    // Only the first page and the last are needed: a long file is read at its two ends, not
    // whole (every clip of every scene is checked at start).
    constexpr std::size_t kHeader = 27, kLongestPage = kHeader + 255 + 255 * 255;
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : 0;
    if (size <= 0) return std::nullopt;
    auto read_at = [&](std::streamoff from, std::size_t count) {
        std::string bytes(count, '\0');
        in.seekg(from);
        in.read(bytes.data(), static_cast<std::streamsize>(count));
        bytes.resize(static_cast<std::size_t>(std::max<std::streamsize>(in.gcount(), 0)));
        in.clear();
        return bytes;
    };
    const auto whole = static_cast<std::size_t>(size);
    const std::string head = read_at(0, std::min(whole, kLongestPage));
    const std::string tail =
        whole <= kLongestPage
            ? head
            : read_at(size - static_cast<std::streamoff>(kLongestPage), kLongestPage);
    const auto* data = reinterpret_cast<const unsigned char*>(head.data());
    // The first page holds the identification header: 7 bytes "\x01vorbis", the version
    // (4), the channels (1), then the sample rate.
    if (head.size() < kHeader || head.compare(0, 4, "OggS") != 0) return std::nullopt;
    const std::size_t first = kHeader + data[26]; // past the segment table
    if (head.size() < first + 16 || head.compare(first, 7, "\x01vorbis") != 0) return std::nullopt;
    const std::uint32_t rate = read_u32(data + first + 12);
    if (rate == 0) return std::nullopt;
    // The last page's granule position is the number of samples of the whole stream; a page
    // is never longer than kLongestPage, so the last one starts within the tail.
    const std::size_t last = tail.rfind("OggS");
    if (last == std::string::npos || last + kHeader > tail.size()) return std::nullopt;
    const std::uint64_t samples =
        read_u64(reinterpret_cast<const unsigned char*>(tail.data()) + last + 6);
    if (samples == ~std::uint64_t{0}) return std::nullopt; // a page that ends no packet
    return static_cast<double>(samples) / rate;
}

std::optional<double> sound_duration(const std::filesystem::path& file) {
    return file.extension() == ".ogg" ? ogg_duration(file) : wav_duration(file);
}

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
    const auto base = std::filesystem::path(current_engine().assets()) / "sounds" / clip;
    std::filesystem::path ogg = base;
    ogg += ".ogg";
    std::error_code ec;
    if (std::filesystem::exists(ogg, ec)) return ogg;
    std::filesystem::path wav = base;
    return wav += ".wav";
}

float clip_length(const std::string& clip) {
    if (clip.empty() || !has_engine()) return 0;
    // Asked every frame while a clip plays: the file is found and read once.
    static std::map<std::string, float, std::less<>> lengths;
    const std::string key = current_engine().assets() + "\n" + clip;
    auto it = lengths.find(key);
    if (it != lengths.end()) return it->second;
    const std::string path = clip_file(clip).string();
    std::optional<double> seconds = sound_duration(path);
    if (!seconds) log::warning("cannot read the sound \"" + clip + "\" (" + path + ")");
    return lengths[key] = static_cast<float>(seconds.value_or(0));
}

std::function<void(const std::string&, LoadContext&)> sound_file() {
    return [](const std::string& clip, LoadContext& ctx) {
        if (clip.empty() || !has_engine()) return;
        if (!sound_duration(clip_file(clip)))
            ctx.fail("no readable sound \"" + clip + "\" (sounds/" + clip + ".ogg or .wav)");
    };
}

} // namespace eng
