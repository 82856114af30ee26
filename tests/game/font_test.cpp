/*
 * Checks that the regular and the bold font have a glyph for each character in the strings of the
 * scene and prefab files, and for fixed Latin ranges. The JSON is walked into one set of code
 * points, which is then looked up in each face while the fixture keeps SDL_ttf running.
 */
#include "case_names.hpp"
#include "engine/core/json.hpp"
#include "engine/core/utf8.hpp"
#include "engine/render/text_cache.hpp"

#include <SDL_ttf.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <set>

namespace {

namespace fs = std::filesystem;

const fs::path kAssets = fs::path(LC_SOURCE_DIR) / "assets";

void strings_of(const eng::Json& j, std::set<char32_t>& codes) {
    if (j.is_string()) {
        for (const auto& ch : eng::utf8_characters(j.get<std::string>()))
            codes.insert(ch.code);
    } else if (j.is_structured()) {
        for (const auto& [key, value] : j.items()) {
            // For an array, items() gives the index as key, so digits join the set; the test wants
            // them anyway.
            strings_of(eng::Json(key), codes);
            strings_of(value, codes);
        }
    }
}

/// Every character of every string in the scene and prefab files.
std::set<char32_t> characters_of_the_scenes() {
    std::set<char32_t> codes;
    for (const char* folder : {"scenes", "prefabs"})
        for (const auto& entry : fs::directory_iterator(kAssets / folder)) {
            std::ifstream in(entry.path());
            // The last two arguments make malformed JSON throw and let the files hold comments.
            strings_of(eng::Json::parse(in, nullptr, true, true), codes);
        }
    return codes;
}

class GameFont : public ::testing::TestWithParam<const char*> {
  protected:
    void SetUp() override { ASSERT_EQ(TTF_Init(), 0); }
    void TearDown() override { TTF_Quit(); }
};

TEST_P(GameFont, HasEveryLetterOfTheScenesAndOfLatin1AndLatinExtendedA) {
    TTF_Font* font = TTF_OpenFont((kAssets / "fonts" / GetParam()).c_str(), 16);
    ASSERT_NE(font, nullptr) << TTF_GetError();
    std::set<char32_t> wanted = characters_of_the_scenes();
    for (char32_t c = 0x20; c < 0x7F; ++c)
        wanted.insert(c);
    // Skips the control codes 0x7F to 0x9F and ends at U+017F.
    for (char32_t c = 0xA0; c < 0x180; ++c)
        wanted.insert(c);
    wanted.insert(eng::kReplacementCharacter);
    for (char32_t c : wanted) {
        if (c < 0x20) continue; // line breaks and tabs are no letters
        // EXPECT, not ASSERT, so one run reports every missing glyph and still closes the font
        // before TTF_Quit.
        EXPECT_TRUE(TTF_GlyphIsProvided32(font, c)) << "U+" << std::hex << +c;
    }
    TTF_CloseFont(font);
}

INSTANTIATE_TEST_SUITE_P(Faces, GameFont,
                         ::testing::Values(eng::kRegularFontFile, eng::kBoldFontFile),
                         [](const auto& info) { return test::identifier(info.param); });

} // namespace
