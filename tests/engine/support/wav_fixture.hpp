#pragma once
// A temporary assets folder with tiny WAV files written at test time (or other sound files
// given as bytes).

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace test {

/// Bytes of a mono 8-bit PCM WAV file of `seconds` at `rate` samples a second.
inline std::string wav_bytes(double seconds, std::uint32_t rate = 8000) {
    auto u32 = [](std::uint32_t v) {
        return std::string{char(v & 0xff), char(v >> 8 & 0xff), char(v >> 16 & 0xff),
                           char(v >> 24 & 0xff)};
    };
    auto u16 = [](std::uint16_t v) { return std::string{char(v & 0xff), char(v >> 8)}; };
    auto samples = static_cast<std::uint32_t>(seconds * rate);
    std::string fmt = u16(1) + u16(1) + u32(rate) + u32(rate) + u16(1) + u16(8);
    std::string data(samples, char(0x80));
    std::string body = "WAVE" + std::string("fmt ") + u32(16) + fmt + "data" + u32(samples) + data;
    return "RIFF" + u32(static_cast<std::uint32_t>(body.size())) + body;
}

/// The bytes of a file of the tests' fixtures (tests/fixtures/...).
inline std::string fixture_bytes(const std::string& relative) {
    std::ifstream in(std::filesystem::path(LC_TEST_DIR) / "fixtures" / relative, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class TempAssets {
  public:
    TempAssets() {
        static int counter = 0;
        root_ = std::filesystem::temp_directory_path() /
                ("lc_assets_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        std::filesystem::create_directories(root_ / "sounds");
    }
    ~TempAssets() {
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    TempAssets(const TempAssets&) = delete;
    TempAssets& operator=(const TempAssets&) = delete;

    const std::filesystem::path& root() const { return root_; }
    void write_sound(const std::string& name, const std::string& bytes,
                     const std::string& extension = ".wav") const {
        std::ofstream(root_ / "sounds" / (name + extension), std::ios::binary) << bytes;
    }

  private:
    std::filesystem::path root_;
};

} // namespace test
