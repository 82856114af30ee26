#include "engine/audio/clip.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/load_context.hpp"
#include "engine/core/log.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <map>
#include <mutex>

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
    // Only the two ends of the stream matter: the identification header is on the first page,
    // and the last page (at most 65,307 bytes) holds the sample position.
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) return std::nullopt;
    const auto size = static_cast<std::size_t>(std::max<std::streamoff>(in.tellg(), 0));
    auto read_at = [&](std::size_t offset, std::size_t length) {
        std::string part(length, '\0');
        in.seekg(static_cast<std::streamoff>(offset));
        in.read(part.data(), static_cast<std::streamsize>(length));
        part.resize(static_cast<std::size_t>(std::max<std::streamsize>(in.gcount(), 0)));
        return part;
    };
    constexpr std::size_t kHead = 512, kTail = 65536 + 512;
    const std::string head = read_at(0, std::min(size, kHead));
    const std::size_t tail_start = size > kTail ? size - kTail : 0;
    const std::string tail = tail_start < kHead ? read_at(0, size) : read_at(tail_start, kTail);
    const auto* data = reinterpret_cast<const unsigned char*>(head.data());
    // The first page holds the identification header: 7 bytes "\x01vorbis", the version
    // (4), the channels (1), then the sample rate.
    constexpr std::size_t kHeader = 27;
    if (head.size() < kHeader || head.compare(0, 4, "OggS") != 0) return std::nullopt;
    const std::size_t first = kHeader + data[26]; // past the segment table
    if (head.size() < first + 16 || head.compare(first, 7, "\x01vorbis") != 0) return std::nullopt;
    const std::uint32_t rate = read_u32(data + first + 12);
    if (rate == 0) return std::nullopt;
    // The last page's granule position is the number of samples of the whole stream.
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

namespace {

struct KnownClip {
    std::optional<double> seconds;
    bool warned = false;
};

/// What is known of a clip of the running engine's assets. A readable sound is found and read
/// once (sounds do not change while the game runs, and every scene load checks its clips
/// again); one that could not be read is tried again next time, and with `warn` said so once.
KnownClip known_clip(const std::string& clip, bool warn) {
    static std::map<std::string, std::map<std::string, KnownClip, std::less<>>, std::less<>> clips;
    static std::mutex clips_mutex; // the start's check of every scene may run on a worker
    std::lock_guard lock(clips_mutex);
    auto& of_assets = clips[current_engine().assets()];
    auto it = of_assets.find(clip);
    if (it == of_assets.end()) it = of_assets.emplace(clip, KnownClip{}).first;
    KnownClip& known = it->second;
    if (!known.seconds) known.seconds = sound_duration(clip_file(clip));
    if (!known.seconds && warn && !known.warned) {
        known.warned = true;
        log::warning("cannot read the sound \"" + clip + "\" (" + clip_file(clip).string() + ")");
    }
    return known;
}

} // namespace

float clip_length(const std::string& clip) {
    if (clip.empty() || !has_engine()) return 0;
    return static_cast<float>(known_clip(clip, /*warn=*/true).seconds.value_or(0));
}

std::function<void(const std::string&, LoadContext&)> sound_file() {
    return [](const std::string& clip, LoadContext& ctx) {
        if (clip.empty() || !has_engine()) return;
        if (!known_clip(clip, /*warn=*/false).seconds)
            ctx.fail("no readable sound \"" + clip + "\" (sounds/" + clip + ".ogg or .wav)");
    };
}

} // namespace eng
