/*
 * Feeds a table of byte strings to utf8_characters and checks each result twice: the code points
 * against the expected list, and the bytes of the pieces, joined again, against the input.
 * Together they catch a wrong decoding as well as a byte lost or doubled.
 */
#include "../case_names.hpp"
#include "engine/core/utf8.hpp"

#include <gtest/gtest.h>
#include <string>

namespace {

using eng::utf8_characters;

struct Case {
    const char* what;
    std::string text;
    std::vector<char32_t> codes;
};

class Utf8 : public ::testing::TestWithParam<Case> {};

TEST_P(Utf8, SplitsIntoWholeCharactersThatMakeTheTextAgain) {
    const Case& c = GetParam();
    std::vector<char32_t> codes;
    std::string again;
    for (const auto& ch : utf8_characters(c.text)) {
        codes.push_back(ch.code);
        // The bytes stay the original ones even where the code is kBad, so broken text comes back
        // unchanged too.
        again += ch.bytes;
    }
    EXPECT_EQ(codes, c.codes) << c.what;
    EXPECT_EQ(again, c.text) << c.what;
}

// Broken input gives one of these per rejected byte, not per sequence: E2 82 before Z gives two,
// F4 90 80 80 gives four.
constexpr char32_t kBad = eng::kReplacementCharacter;

INSTANTIATE_TEST_SUITE_P(
    Table, Utf8,
    ::testing::Values(Case{"ascii", "Go!", {'G', 'o', '!'}},
                      Case{"two bytes", "\xC3\xA9t\xC3\xA9", {0xE9, 't', 0xE9}},
                      Case{"three bytes", "\xE2\x82\xAC", {0x20AC}},
                      Case{"four bytes", "\xF0\x9F\x9A\x80", {0x1F680}}, Case{"empty", "", {}},
                      Case{"stray continuation", "a\xA9-", {'a', kBad, '-'}},
                      Case{"cut short at the end", "x\xC3", {'x', kBad}},
                      Case{"cut short by a letter", "\xE2\x82Z", {kBad, kBad, 'Z'}},
                      Case{"overlong slash", "\xC0\xAF", {kBad, kBad}},
                      Case{"overlong three bytes", "\xE0\x80\xAF", {kBad, kBad, kBad}},
                      Case{"surrogate", "\xED\xA0\x80", {kBad, kBad, kBad}},
                      Case{"past U+10FFFF", "\xF4\x90\x80\x80", {kBad, kBad, kBad, kBad}},
                      Case{"last code point", "\xF4\x8F\xBF\xBF", {0x10FFFF}}),
    test::ByField<&Case::what>{});

} // namespace
