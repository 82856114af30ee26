#include "engine/render/text_cache.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>
#include <vector>

namespace {

const std::string kFonts = std::string(LC_TEST_DIR) + "/../assets/fonts";

using eng::TextAlign;
using eng::TextCache;

class Texts : public ::testing::Test {
  protected:
    Texts()
        : surface_(SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32))
        , renderer_(SDL_CreateSoftwareRenderer(surface_)) {}
    ~Texts() override {
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
    }
    SDL_Surface* surface_;
    SDL_Renderer* renderer_;
};

TEST(TextSizes, EverySizeIsRenderedAtMostAQuarterLarger) {
    for (int pixels = 1; pixels <= 4096; ++pixels) {
        const int size = TextCache::rendered_size(pixels);
        ASSERT_GE(size, pixels);
        // The division rounds down and the + 1 leaves room for rounding up: 33 pixels may be
        // rendered at up to 42, 1 pixel at up to 2.
        ASSERT_LE(size, pixels * 5 / 4 + 1) << pixels;
    }
    // A few sizes in all: a text whose size is tweened meets only these.
    std::set<int> sizes;
    for (int pixels = 20; pixels <= 80; ++pixels)
        sizes.insert(TextCache::rendered_size(pixels));
    EXPECT_LE(sizes.size(), 9u);
}

TEST_F(Texts, NearSizesShareOneRenderingDrawnAtTheirOwnSize) {
    ASSERT_NE(renderer_, nullptr);
    TextCache texts(renderer_, kFonts);
    auto at = [&](int pixels) { return texts.get("Play", pixels, 0, TextAlign::center, true); };
    auto big = at(40), small = at(33);
    ASSERT_NE(big.texture, nullptr);
    EXPECT_EQ(small.texture, big.texture) << "33 and 40 pixels are rendered at the same size";
    EXPECT_NEAR(small.height, big.height * 33 / 40, 1);
    EXPECT_NEAR(small.width, big.width * 33 / 40, 1);
    EXPECT_NE(at(20).texture, big.texture);
    // Each is still as tall as its letters: DejaVu's line is about 1.17 letters.
    for (int pixels : {12, 33, 40, 150})
        EXPECT_NEAR(at(pixels).height, pixels * 1.17, pixels * 0.1 + 1) << pixels;
}

TEST_F(Texts, WrappedTextStaysWithinItsWidthAtAnySize) {
    TextCache texts(renderer_, kFonts);
    const std::string words = "Tap the rocket to fly to the moon and build a city there";
    for (int pixels : {11, 23, 37, 61}) {
        const int wrap = pixels * 8;
        auto t = texts.get(words, pixels, wrap, TextAlign::left, false);
        ASSERT_NE(t.texture, nullptr);
        EXPECT_LE(t.width, wrap) << pixels;
        EXPECT_GT(t.height, pixels * 3) << "the words take several lines at " << pixels;
    }
}

// For a software renderer a text whose size holds is rendered at that size and in its colour,
// so that it is drawn as it is, without a stretched and a tinted copy: its first size at once;
// while its size changes it keeps to the fixed sizes.
TEST_F(Texts, ATextWhoseSizeHoldsIsRenderedAtItsSizeInItsColour) {
    TextCache texts(renderer_, kFonts);
    texts.set_exact(true);
    const SDL_Color ink{40, 50, 90, 200};
    auto frame = [&](int pixels) {
        auto t = texts.get("Play", pixels, 0, TextAlign::center, true, ink);
        texts.end_frame();
        return t;
    };
    auto first = frame(19);
    EXPECT_TRUE(first.coloured);
    EXPECT_EQ(first.texture_height, first.height) << "drawn at the size it is rendered at";
    for (int pixels = 20; pixels < 33; ++pixels) {
        auto growing = frame(pixels);
        EXPECT_FALSE(growing.coloured) << pixels;
        EXPECT_GE(growing.texture_height, growing.height)
            << "drawn from a fixed size at " << pixels;
    }
    TextCache::Texture held;
    for (unsigned long long i = 0; i <= TextCache::kHeldFrames; ++i)
        held = frame(33);
    ASSERT_NE(held.texture, nullptr);
    EXPECT_TRUE(held.coloured);
    EXPECT_EQ(held.texture_width, held.width) << "drawn at the size it is rendered at";
    EXPECT_EQ(held.texture_height, held.height);
    // Its letters are in the colour asked for, fully opaque where they are solid.
    SDL_SetRenderDrawColor(renderer_, 255, 255, 255, 255);
    SDL_RenderClear(renderer_);
    SDL_SetTextureBlendMode(held.texture, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(renderer_, held.texture, nullptr, nullptr);
    std::vector<Uint32> pixels(64 * 64);
    ASSERT_EQ(
        SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), 256), 0);
    EXPECT_NE(std::find(pixels.begin(), pixels.end(), 0xff28325au), pixels.end());
}

} // namespace
