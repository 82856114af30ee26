/*
 * Checks how command-line arguments become run options and how bad ones are refused.
 * parse_options() returns the options together with an error text, which is empty on success. One
 * test reads a set of good values, and a table of bad ones runs through a single parameterised
 * test, one case per row.
 */
#include "engine/runner/options.hpp"

#include <gtest/gtest.h>

namespace {

using eng::parse_options;

TEST(Options, GoodArgumentsAreRead) {
    // 4294967295 is the largest 32-bit unsigned number and 1000 the last scene index allowed; the
    // table below tries the next value of each, which must fail.
    auto p = parse_options({"--headless", "--fps", "30", "--seed", "4294967295", "--scene", "1000",
                            "--max-seconds", "2.5", "--ads", "nofill", "--prefs", "p.txt"});
    ASSERT_EQ(p.error, "");
    EXPECT_TRUE(p.options.headless);
    EXPECT_EQ(p.options.fps, 30);
    EXPECT_EQ(p.options.seed, 4294967295u);
    EXPECT_EQ(p.options.scene, 1000);
    EXPECT_EQ(p.options.max_seconds, 2.5);
    EXPECT_EQ(p.options.ads, "nofill");
    EXPECT_EQ(p.options.prefs, "p.txt");
}

struct BadArgs {
    std::vector<std::string> args;
    // A part of the expected message, so a row may give only its beginning.
    const char* error;
};

class OptionErrors : public ::testing::TestWithParam<BadArgs> {};

TEST_P(OptionErrors, AreRefusedWithTheReason) {
    auto p = parse_options(GetParam().args);
    EXPECT_NE(p.error.find(GetParam().error), std::string::npos) << p.error;
}

// Rows probe a limit from just outside, give a value of the wrong form or none at all, or combine
// options that exclude or need each other. A nan compares false with everything, so a test such as
// "less than zero" alone would let it pass as a duration.
INSTANTIATE_TEST_SUITE_P(
    Table, OptionErrors,
    ::testing::Values(
        // A number with a tail, or too large to end the run, is not silently cut or ignored.
        BadArgs{{"--max-seconds", "12abc"}, "--max-seconds takes a number of seconds"},
        BadArgs{{"--max-seconds", "1e300"}, "--max-seconds takes a number of seconds"},
        BadArgs{{"--max-seconds", "-1"}, "--max-seconds takes a number of seconds"},
        BadArgs{{"--max-seconds", "nan"}, "--max-seconds takes a number of seconds"},
        BadArgs{{"--max-seconds"}, "--max-seconds takes a number of seconds"},
        BadArgs{{"--fps", "0"}, "--fps takes a whole number from 1 to 1000"},
        BadArgs{{"--fps", "60.5"}, "--fps takes a whole number"},
        BadArgs{{"--seed", "4294967296"}, "--seed takes a whole number"},
        BadArgs{{"--seed", "-1"}, "--seed takes a whole number"},
        BadArgs{{"--scene", "1001"}, "--scene takes a scene index from 0 to 1000"},
        BadArgs{{"--ads", "some"}, "--ads takes fill, nofill or slow"},
        BadArgs{{"--prefs", ""}, "--prefs takes a value"},
        BadArgs{{"--log"}, "--log takes a value"}, BadArgs{{"--fly"}, "unknown argument: --fly"},
        BadArgs{{"--autoplay", "--scenario", "s.txt"}, "--autoplay and --scenario exclude"},
        BadArgs{{"--autoplay-goal", "home"}, "--autoplay-goal goes with --autoplay"},
        BadArgs{{"--autoplay", "--autoplay-passes", "0"}, "--autoplay-passes takes a whole"},
        BadArgs{{"--autoplay-passes", "5"}, "--autoplay-passes goes with --autoplay"},
        BadArgs{{"--dump-every", "0", "--dump-dir", "d"}, "--dump-every takes a whole number"},
        BadArgs{{"--dump-every", "60"}, "--dump-every and --dump-dir go together"},
        BadArgs{{"--dump-dir", "d"}, "--dump-every and --dump-dir go together"}));

} // namespace
