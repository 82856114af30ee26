/*
 * Checks both directions between numbers and text: parse_double takes a whole finite decimal or
 * gives nothing, and shortest_fixed writes a float without an exponent in as few digits as still
 * read back as the same value.
 */
#include "engine/core/number_text.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

namespace {

TEST(NumberText, ParsesOnlyAWholeFiniteDecimal) {
    struct Case {
        const char* text;
        std::optional<double> value;
    };
    const Case cases[] = {
        {"1.5", 1.5},
        {"-2", -2.0},
        {"3e4", 3e4},
        {"0.125", 0.125},
        {".5", 0.5},
        {"", std::nullopt},
        {"+1", std::nullopt},
        {" 1", std::nullopt},
        {"1 ", std::nullopt},
        {"12abc", std::nullopt},
        {"1,5", std::nullopt},
        {"nan", std::nullopt},
        {"inf", std::nullopt},
        {"1e999", std::nullopt},
        {"0x10", std::nullopt},
        {"-", std::nullopt},
    };
    // The values are compared as optionals, so a refused text differs from one that reads as 0.
    for (const Case& c : cases)
        EXPECT_EQ(eng::parse_double(c.text), c.value) << '"' << c.text << '"';
}

TEST(NumberText, ShortestFixedReadsBackAsTheSameFloat) {
    EXPECT_EQ(eng::shortest_fixed(0.1f), "0.1");
    EXPECT_EQ(eng::shortest_fixed(1.0f), "1");
    EXPECT_EQ(eng::shortest_fixed(-2.5f), "-2.5");
    EXPECT_EQ(eng::shortest_fixed(1e10f), "10000000000");
    EXPECT_EQ(eng::shortest_fixed(0.1f + 0.2f), "0.3");
    EXPECT_EQ(eng::shortest_fixed(1.0f / 3.0f), "0.33333334");
    // Random floats of the sizes pictures have, and the smallest ones: each reads back exactly.
    std::mt19937 random(7);
    // The generator's seed is fixed, so a value that fails turns up again in the next run.
    std::uniform_real_distribution<float> any(-5000.0f, 5000.0f);
    for (int i = 0; i < 2000; ++i) {
        const float v = any(random);
        EXPECT_EQ(std::stof(eng::shortest_fixed(v)), v);
    }
    const float tiny = std::numeric_limits<float>::denorm_min();
    // std::strtof and not std::stof, which may throw std::out_of_range for a number this small
    // although it can be represented.
    EXPECT_EQ(std::strtof(eng::shortest_fixed(tiny).c_str(), nullptr), tiny);
}

} // namespace
