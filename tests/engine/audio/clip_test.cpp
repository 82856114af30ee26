#include "engine/audio/clip.hpp"

#include "../support/wav_fixture.hpp"

#include <gtest/gtest.h>

namespace {

struct WavCase {
    const char* name;
    std::string bytes;
    std::optional<double> seconds;
};

TEST(WavDuration, ReadsTheLengthOrRefusesBadFiles) {
    std::string good = test::wav_bytes(0.5);
    std::string zero_rate = good;
    zero_rate.replace(28, 4, std::string(4, '\0')); // byte rate
    std::string long_size = good;
    long_size.replace(40, 4, "\xff\xff\xff\xff"); // a streaming writer's unknown size
    std::string with_extra_chunk =
        good.substr(0, 12) + "LIST" + std::string("\x03\0\0\0", 4) + "abc" + '\0' + good.substr(12);
    const WavCase cases[] = {
        {"half a second", good, 0.5},
        {"odd chunk before the format", with_extra_chunk, 0.5},
        {"data size past the end of the file", long_size, 0.5},
        {"truncated header", good.substr(0, 30), std::nullopt},
        {"not RIFF", "RIFX" + good.substr(4), std::nullopt},
        {"zero byte rate", zero_rate, std::nullopt},
        {"empty file", "", std::nullopt},
    };
    test::TempAssets assets;
    for (const WavCase& c : cases) {
        SCOPED_TRACE(c.name);
        assets.write_sound("case", c.bytes);
        std::optional<double> got = eng::wav_duration(assets.root() / "sounds" / "case.wav");
        ASSERT_EQ(got.has_value(), c.seconds.has_value());
        if (got) {
            EXPECT_NEAR(*got, *c.seconds, 1e-9);
        }
    }
}

} // namespace
