/*
 * Checks how a clip's file is chosen and its length found. Good WAV and Ogg bytes are damaged at
 * chosen offsets, written out as files and measured; a damaged file must give either the true
 * length or no value. The later tests go by clip name instead, which needs an engine set up with
 * the temporary assets.
 */
#include "engine/audio/clip.hpp"
#include "engine/core/engine.hpp"

#include "../support.hpp"
#include "../support/wav_fixture.hpp"

#include <gtest/gtest.h>

namespace {

// One file to measure, used for Ogg cases as well as WAV; an empty `seconds` means the file must
// be refused.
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
    // The extra chunk goes in after the 12-byte RIFF/WAVE header. Its size is 3, and RIFF pads odd
    // chunks to an even length, so a reader that skips only 3 bytes would miss the format chunk.
    // The size needs an explicit length of 4 because it contains zero bytes.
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
        // A mismatch ends the test here, so past this line a measured value always has an expected
        // one to compare with.
        ASSERT_EQ(got.has_value(), c.seconds.has_value());
        if (got) {
            EXPECT_NEAR(*got, *c.seconds, 1e-9);
        }
    }
}

TEST(OggDuration, ReadsTheLastSamplePositionOrRefusesBadFiles) {
    const std::string good = test::fixture_bytes("sounds/tone.ogg"); // 0.5 s at 8 kHz
    ASSERT_FALSE(good.empty());
    std::string zero_rate = good;
    // A page header is 27 bytes plus one for its single segment; the sample rate lies 12 bytes
    // into the packet that follows, at offset 40.
    zero_rate.replace(27 + 1 + 12, 4, std::string(4, '\0')); // page header, one segment
    std::string unfinished = good;
    // Bytes 6 to 13 of an Ogg page hold its end position, and all ones mean that no packet ends on
    // the page.
    unfinished.replace(good.rfind("OggS") + 6, 8, std::string(8, '\xff'));
    // Pages of a long stream between the first and the last: only its two ends are read.
    const std::string long_stream = good.substr(0, good.rfind("OggS")) + std::string(200000, 'x') +
                                    good.substr(good.rfind("OggS"));
    const WavCase cases[] = {
        {"half a second", good, 0.5},
        {"a long stream", long_stream, 0.5},
        {"a WAV file named .ogg", test::wav_bytes(0.5), std::nullopt},
        {"truncated first page", good.substr(0, 40), std::nullopt},
        {"zero sample rate", zero_rate, std::nullopt},
        {"last page ends no packet", unfinished, std::nullopt},
        {"empty file", "", std::nullopt},
    };
    test::TempAssets assets;
    for (const WavCase& c : cases) {
        SCOPED_TRACE(c.name);
        assets.write_sound("case", c.bytes, ".ogg");
        std::optional<double> got = eng::sound_duration(assets.root() / "sounds" / "case.ogg");
        ASSERT_EQ(got.has_value(), c.seconds.has_value());
        if (got) {
            EXPECT_NEAR(*got, *c.seconds, 1e-9);
        }
    }
}

TEST(ClipFile, AnOggClipIsPreferredToAWavOfTheSameName) {
    test::TempAssets assets;
    // The two files differ in length, 1 s against 0.5 s, so the length also shows which one was
    // read.
    assets.write_sound("both", test::wav_bytes(1.0));
    assets.write_sound("both", test::fixture_bytes("sounds/tone.ogg"), ".ogg");
    assets.write_sound("wav_only", test::wav_bytes(1.0));
    eng::EngineConfig config;
    config.assets = assets.root();
    eng::Engine engine(config);
    EXPECT_EQ(eng::clip_file("both").filename(), "both.ogg");
    EXPECT_NEAR(eng::clip_length("both"), 0.5, 1e-6);
    EXPECT_EQ(eng::clip_file("wav_only").filename(), "wav_only.wav");
    EXPECT_NEAR(eng::clip_length("wav_only"), 1.0, 1e-6);
}

TEST(ClipLength, ASoundThatCouldNotBeReadIsTriedAgain) {
    test::TempAssets assets;
    eng::EngineConfig config;
    config.assets = assets.root();
    eng::Engine engine(config);
    test::LogCapture log;
    // A sound that cannot be read has length 0, and that result must not be remembered: once the
    // file exists, the same call gives 0.25.
    EXPECT_EQ(eng::clip_length("late"), 0);
    EXPECT_TRUE(log.contains("cannot read the sound \"late\""));
    assets.write_sound("late", test::wav_bytes(0.25));
    EXPECT_NEAR(eng::clip_length("late"), 0.25, 1e-6);
}

} // namespace
