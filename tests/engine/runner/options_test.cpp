/*
 * Feeds argument lists to the option parser and checks the options it fills in or the single error
 * text it returns. Good input is checked field by field, bad input through a table whose expected
 * messages are matched whole. A last test holds the usage text against the option table, so an
 * option added to one has to appear properly in the other.
 */
#include "../case_names.hpp"
#include "engine/runner/options.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <sstream>

namespace {

using eng::parse_options;

TEST(Options, GoodArgumentsAreRead) {
    // The seed and the scene sit on the upper ends of their ranges: 4294967295 is the largest
    // 32-bit unsigned value, and the error table below refuses scene 1001.
    auto p = parse_options({"--headless", "--fps", "30", "--seed", "4294967295", "--scene", "1000",
                            "--max-seconds", "2.5", "--ads", "nofill", "--prefs", "p.txt"});
    // An assertion, since the fields mean little once parsing has failed; the error printed is
    // then the one useful message.
    ASSERT_EQ(p.error, "");
    EXPECT_TRUE(p.options.headless);
    EXPECT_EQ(p.options.fps, 30);
    EXPECT_EQ(p.options.seed, 4294967295u);
    EXPECT_EQ(p.options.scene, 1000);
    // Exact comparison works here because 2.5 has an exact binary form.
    EXPECT_EQ(p.options.max_seconds, 2.5);
    EXPECT_EQ(p.options.ads, "nofill");
    EXPECT_EQ(p.options.prefs, "p.txt");
    EXPECT_FALSE(p.options.verbose);
    EXPECT_FALSE(p.help || p.version);
    // A scenario, then the autoplay playing on from where it left the game.
    EXPECT_EQ(parse_options({"--autoplay", "--scenario", "s.txt"}).error, "");
}

TEST(Options, AreReadAsGetoptLongReadsThem) {
    // A value after "=" (which may hold "=" itself), a value that looks like an option, an
    // unambiguous abbreviation, and "--" ending the options.
    auto p = parse_options(
        {"--fps=30", "--prefs=a=b.txt", "--log", "--scene", "--head", "--verb", "--scene=7", "--"});
    ASSERT_EQ(p.error, "");
    EXPECT_EQ(p.options.fps, 30);
    EXPECT_EQ(p.options.prefs, "a=b.txt");
    // An option that needs a value takes the next argument whatever it looks like. So "--scene"
    // becomes the log's value here, and only the later "--scene=7" sets the scene.
    EXPECT_EQ(p.options.log, "--scene");
    // "--head" can be completed in one way only. "--auto" in the table below fits three options
    // and is refused as ambiguous.
    EXPECT_TRUE(p.options.headless);
    EXPECT_TRUE(p.options.verbose);
    EXPECT_EQ(p.options.scene, 7);

    EXPECT_TRUE(parse_options({"-h"}).help);
    EXPECT_TRUE(parse_options({"--help"}).help);
    // "--vers" is the shortest form that can mean version: "--ver" would also fit "--verbose",
    // which "--verb" selects above.
    EXPECT_TRUE(parse_options({"--vers"}).version);
    // Help and version end the run before the rest is checked together.
    EXPECT_EQ(parse_options({"--dump-dir", "d", "--version"}).error, "");
}

struct BadArgs {
    std::vector<std::string> args;
    // The complete message, not a fragment: any change of wording in the parser has to be repeated
    // in the table.
    const char* error;
};

class OptionErrors : public ::testing::TestWithParam<BadArgs> {};

TEST_P(OptionErrors, AreRefusedWithOneLineNamingThem) {
    auto p = parse_options(GetParam().args);
    EXPECT_EQ(p.error, GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Table, OptionErrors,
    ::testing::Values(
        BadArgs{{"--fly"}, "unrecognized option '--fly'"},
        BadArgs{{"--fly=high"}, "unrecognized option '--fly=high'"},
        BadArgs{{"--auto"},
                "option '--auto' is ambiguous; possibilities: '--autoplay' '--autoplay-goal' "
                "'--autoplay-passes'"},
        BadArgs{{"-x"}, "invalid option -- 'x'"}, BadArgs{{"scene"}, "extra operand 'scene'"},
        BadArgs{{"-"}, "extra operand '-'"},
        BadArgs{{"--", "--headless"}, "extra operand '--headless'"},
        BadArgs{{"--headless=yes"}, "option '--headless' doesn't allow an argument"},
        BadArgs{{"--max-seconds"}, "option '--max-seconds' requires an argument"},
        // A number with a tail, or too large to end the run, is not silently cut or ignored.
        BadArgs{{"--max-seconds", "12abc"},
                "--max-seconds takes a number of seconds from 0 to 1000000, not '12abc'"},
        BadArgs{{"--max-seconds=1e300"},
                "--max-seconds takes a number of seconds from 0 to 1000000, not '1e300'"},
        BadArgs{{"--max-seconds", "nan"},
                "--max-seconds takes a number of seconds from 0 to 1000000, not 'nan'"},
        BadArgs{{"--fps", "zero"}, "--fps takes a whole number from 15 to 480, not 'zero'"},
        BadArgs{{"--fps=60.5"}, "--fps takes a whole number from 15 to 480, not '60.5'"},
        BadArgs{{"--fps="}, "--fps takes a whole number from 15 to 480, not an empty value"},
        // Past these the mission can no longer be played to its end.
        BadArgs{{"--fps", "14"}, "--fps takes a whole number from 15 to 480, not '14'"},
        BadArgs{{"--fps", "481"}, "--fps takes a whole number from 15 to 480, not '481'"},
        BadArgs{{"--seed", "-1"}, "--seed takes a whole number from 0 to 4294967295, not '-1'"},
        BadArgs{{"--scene", "1001"}, "--scene takes a scene index from 0 to 1000, not '1001'"},
        BadArgs{{"--ads", "some"}, "--ads takes fill, nofill or slow, not 'some'"},
        BadArgs{{"--prefs", ""}, "--prefs takes a path, not an empty value"},
        BadArgs{{"--autoplay-goal", "home"}, "--autoplay-goal goes with --autoplay"},
        BadArgs{{"--autoplay-passes", "5"}, "--autoplay-passes goes with --autoplay"},
        BadArgs{{"--dump-every", "60"}, "--dump-every and --dump-dir go together"},
        BadArgs{{"--dump-dir", "d"}, "--dump-every and --dump-dir go together"}),
    [](const auto& info) {
        // Names each case after its arguments, joined by spaces. A lone "-" is spelled out because
        // it has no letter or digit to make a name from.
        std::string words;
        for (const std::string& arg : info.param.args)
            words += (arg == "-" ? "dash" : arg) + " ";
        return test::identifier(words);
    });

// Splits the usage text into lines, limits each to 80 characters, then looks for every option of
// the table among them. The lines are collected first because each option is searched for in the
// whole text.
TEST(Usage, GivesALineForEachOptionThatFitsATerminal) {
    std::vector<std::string> lines;
    std::istringstream text(eng::usage("lunarcrew"));
    for (std::string line; std::getline(text, line);) {
        EXPECT_LE(line.size(), 80u) << line;
        lines.push_back(line);
    }
    for (const eng::OptionSpec& spec : eng::option_table()) {
        std::string left = "--" + std::string(spec.name);
        if (!spec.value.empty()) left += "=" + std::string(spec.value);
        // The two spaces end the left column. Without them "--autoplay" would also be found in the
        // line for "--autoplay-goal", and the count below would be wrong.
        left += "  ";
        auto its_line = [&](const std::string& line) {
            // The help has to close the same line, so a help text wrapped onto a second line does
            // not match.
            return line.find(left) != std::string::npos && line.ends_with(spec.help);
        };
        // Exactly one: zero means the option is missing or its line is laid out differently, two
        // means it is listed twice.
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(), its_line), 1) << left;
    }
}

} // namespace
