// The texture cache: the sizes it rasterises at, and what it lets go of.

#include "../support.hpp"

#include "engine/render/texture_cache.hpp"

#include <cmath>
#include <tuple>

namespace {

class Textures : public ::testing::Test {
  protected:
    Textures()
        : surface_(SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32))
        , renderer_(SDL_CreateSoftwareRenderer(surface_)) {
        dir_.write("sprites/square.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="100"
            height="100"><rect width="100" height="100" fill="#f80"/></svg>)");
        dir_.write("sprites/wide.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="200"
            height="100" viewBox="0 0 200 100"><rect width="200" height="100" fill="#fff"/>
            <rect width="100" height="100" fill="#f00"/></svg>)");
    }
    ~Textures() override {
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
    }
    test::TempDir dir_;
    SDL_Surface* surface_;
    SDL_Renderer* renderer_;
};

TEST_F(Textures, RasterisedAtTheNearestStepOfTheDrawnSize) {
    eng::TextureCache textures(renderer_, dir_.path());
    const float step = std::sqrt(std::sqrt(2.0f)); // half of a step of sqrt(2)
    textures.get("wide", 600, 300);                // drawn large, at a size that will not hold
    for (float drawn : {30.0f, 100.0f, 181.0f, 700.0f, 1280.0f, 1700.0f}) {
        auto t = textures.get("wide", drawn, drawn / 2);
        ASSERT_NE(t.texture, nullptr) << drawn;
        EXPECT_LE(t.width, drawn * step + 1) << drawn;
        EXPECT_GE(t.width, drawn / step - 1) << drawn;
        EXPECT_NEAR(t.height * 2, t.width, 2) << "keeps its shape at " << drawn;
    }
    // Sizes within one step share one rasterisation.
    EXPECT_EQ(textures.get("wide", 1300, 650).texture, textures.get("wide", 1600, 800).texture);
}

// A large image (a background) drawn scaled by a hair would be stretched anew by a software
// renderer whenever it moves: at a size that holds, it is rasterised at that very size.
TEST_F(Textures, ALargeImageAtASizeThatHoldsIsRasterisedAtThatSize) {
    eng::TextureCache textures(renderer_, dir_.path());
    auto frame = [&](float drawn) {
        textures.begin_frame();
        return textures.get("wide", drawn, drawn / 2);
    };
    auto first = frame(1280.4f);
    EXPECT_EQ(first.width, 1280);
    EXPECT_EQ(first.height, 640);
    EXPECT_EQ(frame(1280.4f).texture, first.texture);
    // Growing, it is drawn from the steps, as a small sprite is...
    for (float drawn = 1290; drawn < 1400; drawn += 10)
        EXPECT_NE(frame(drawn).width, static_cast<int>(drawn)) << drawn;
    // ...until its new size has held a while.
    for (unsigned long long i = 0; i < eng::TextureCache::kHeldFrames; ++i)
        frame(1500);
    EXPECT_EQ(frame(1500).width, 1500);
    EXPECT_EQ(frame(300).width, frame(301).width) << "small ones keep to the steps";
}

// A panel laid out to its text is drawn at another shape than its SVG's: rasterised at its
// own shape it would be drawn stretched, which a software renderer keeps a copy of.
TEST_F(Textures, ALargeImageDrawnAtAnotherShapeIsRasterisedStretchedToIt) {
    eng::TextureCache textures(renderer_, dir_.path());
    textures.begin_frame();
    auto t = textures.get("wide", 900.7f, 700.2f);
    ASSERT_NE(t.texture, nullptr);
    EXPECT_EQ(t.width, 900) << "whole pixels as the software renderer cuts them";
    EXPECT_EQ(t.height, 700);
    // Stretched, not fitted: its red left half fills the left half at every height.
    SDL_RenderCopy(renderer_, t.texture, nullptr, nullptr);
    Uint32 row[8];
    for (int y : {0, 4, 7}) {
        const SDL_Rect line{0, y, 8, 1};
        ASSERT_EQ(SDL_RenderReadPixels(renderer_, &line, SDL_PIXELFORMAT_ARGB8888, row, 32), 0);
        EXPECT_EQ(row[1], 0xffff0000u) << "row " << y;
        EXPECT_EQ(row[6], 0xffffffffu) << "row " << y;
    }
}

// A window's first frame is shown at once: what is still being rasterised is left out of it,
// goes on being rasterised, and is drawn by the next frame.
TEST_F(Textures, AFrameThatDoesNotWaitLeavesOutWhatIsNotReady) {
    eng::TextureCache textures(renderer_, dir_.path());
    textures.begin_frame();
    textures.set_waiting(false);
    EXPECT_EQ(textures.get("wide", 100, 50).texture, nullptr);
    EXPECT_EQ(textures.missing(), 1);
    textures.set_waiting(true);
    textures.end_frame(); // what the frame asked for is kept, ready or not
    ASSERT_EQ(textures.waiting(), 1u);

    textures.begin_frame();
    EXPECT_EQ(textures.missing(), 0);
    EXPECT_NE(textures.get("wide", 100, 50).texture, nullptr);
    EXPECT_EQ(textures.missing(), 0);
    EXPECT_EQ(textures.waiting(), 0u);
}

TEST_F(Textures, AFrameKeepsOnlyWhatItAskedFor) {
    eng::TextureCache textures(renderer_, dir_.path());
    textures.begin_frame();
    ASSERT_NE(textures.get("square", 50, 50).texture, nullptr);
    textures.get("square", 400, 400); // the same image drawn larger is a texture of its own
    textures.get("wide", 100, 50);
    ASSERT_EQ(textures.size(), 3u);

    textures.forget_unused(); // all of them were asked for in this frame
    EXPECT_EQ(textures.size(), 3u);

    textures.begin_frame();
    const auto large = textures.get("square", 400, 400);
    textures.forget_unused();
    EXPECT_EQ(textures.size(), 1u);
    // What is kept is the same texture, and what went comes back when it is drawn again.
    EXPECT_EQ(textures.get("square", 400, 400).texture, large.texture);
    EXPECT_NE(textures.get("wide", 100, 50).texture, nullptr);
    EXPECT_EQ(textures.size(), 2u);
}

TEST_F(Textures, ASizeOfAnImageGoesWhenAnotherHasTakenOverForAWhile) {
    eng::TextureCache textures(renderer_, dir_.path());
    const auto frames = eng::TextureCache::kSupersededFrames;
    textures.begin_frame();
    textures.get("wide", 100, 50); // its only size: kept however long it is not drawn
    // A sprite that grows from 50 to 400 pixels, then stays.
    for (float drawn = 50; drawn <= 400; drawn *= 2) {
        textures.begin_frame();
        textures.get("square", drawn, drawn);
    }
    ASSERT_EQ(textures.size(), 5u);
    for (unsigned long long i = 0; i < 2 * frames; ++i) {
        textures.begin_frame();
        textures.get("square", 400, 400);
    }
    EXPECT_EQ(textures.size(), 2u) << "the growing steps went, the last size stayed";

    // One that swings between two sizes faster than that keeps both, rasterised once each.
    for (unsigned long long i = 0; i < 4 * frames; ++i) {
        textures.begin_frame();
        textures.get("square", i / 30 % 2 ? 50.0f : 400.0f, i / 30 % 2 ? 50.0f : 400.0f);
        if (i >= 30) {
            ASSERT_EQ(textures.size(), 3u) << "frame " << i;
        }
    }
}

TEST_F(Textures, KeepOnlyLetsGoOfEveryOtherImage) {
    eng::TextureCache textures(renderer_, dir_.path());
    textures.begin_frame();
    textures.get("square", 50, 50);
    textures.get("square", 400, 400);
    const auto wide = textures.get("wide", 100, 50);
    textures.keep_only({"wide", "absent"});
    EXPECT_EQ(textures.size(), 1u);
    EXPECT_EQ(textures.get("wide", 100, 50).texture, wide.texture) << "kept, not rasterised again";
}

/// The colour of the top left pixel of a texture, copied onto the 8 x 8 target.
SDL_Color first_pixel(SDL_Renderer* renderer, SDL_Surface* target, SDL_Texture* texture) {
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    SDL_Color c{};
    SDL_GetRGBA(*static_cast<const Uint32*>(target->pixels), target->format, &c.r, &c.g, &c.b,
                &c.a);
    return c;
}

TEST_F(Textures, ACurtainOfOneColourIsThePixelOfItsWholeRasterisation) {
    // One rectangle is rasterised a few pixels large; the same with a second rectangle on it
    // is rasterised whole: both must come to the same single pixel.
    for (const char* fill : {"#f80", "#12345a", "rgb(10,200,30)", "navy", "#ffffff"}) {
        const std::string rect = std::string(R"(<rect width="1771" height="1000" fill=")") + fill +
                                 R"("/>)",
                          root = R"(<svg xmlns="http://www.w3.org/2000/svg" width="1771px"
                                   height="1000px" viewBox="0 0 1771 1000">)";
        dir_.write("sprites/probed.svg", root + rect + "</svg>");
        dir_.write("sprites/whole.svg", root + rect + rect + "</svg>");
        eng::TextureCache textures(renderer_, dir_.path());
        auto probed = textures.get("probed", 1448, 818), whole = textures.get("whole", 1448, 818);
        ASSERT_NE(probed.texture, nullptr) << fill;
        ASSERT_NE(whole.texture, nullptr) << fill;
        EXPECT_EQ(probed.width * probed.height, 1) << fill;
        EXPECT_EQ(whole.width * whole.height, 1) << fill;
        EXPECT_TRUE(probed.opaque && whole.opaque) << fill;
        SDL_Color a = first_pixel(renderer_, surface_, probed.texture),
                  b = first_pixel(renderer_, surface_, whole.texture);
        EXPECT_EQ(std::tie(a.r, a.g, a.b, a.a), std::tie(b.r, b.g, b.b, b.a)) << fill;
    }
}

// What a rasterised SVG counts as: opaque ones may be drawn without blending and hide what
// is under them, so a false "opaque" would show stale pixels.
struct OpacityCase {
    const char* name;
    const char* body; // the SVG's shapes in a 1771 x 1000 view
    bool opaque;
    bool one_pixel; // all one colour: kept as a single pixel
};

class SvgOpacity : public Textures, public ::testing::WithParamInterface<OpacityCase> {};

TEST_P(SvgOpacity, OpaqueButForAnEdgeWithinAPixelCountsAsOpaque) {
    const OpacityCase& c = GetParam();
    dir_.write("sprites/sky.svg", std::string(R"(<svg xmlns="http://www.w3.org/2000/svg"
        width="1771" height="1000" viewBox="0 0 1771 1000">)") +
                                      c.body + "</svg>");
    eng::TextureCache textures(renderer_, dir_.path());
    // 1448 px wide: 817.6 px high, so the last row is only partly covered.
    for (float drawn : {1448.0f, 1700.0f, 300.0f}) {
        auto t = textures.get("sky", drawn, drawn * 1000 / 1771);
        ASSERT_NE(t.texture, nullptr);
        EXPECT_EQ(t.opaque, c.opaque) << drawn;
        if (c.one_pixel) {
            EXPECT_EQ(t.width * t.height, 1) << drawn;
        } else {
            EXPECT_NEAR(t.width * 1000.0f / 1771, t.height, 1.5f) << drawn;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, SvgOpacity,
    ::testing::Values(
        OpacityCase{"two_colours",
                    R"(<rect width="1771" height="1000" fill="#102040"/>
                       <rect y="500" width="1771" height="500" fill="#405060"/>)",
                    true, false},
        OpacityCase{"one_colour", R"(<rect width="1771" height="1000" fill="#000"/>)", true, true},
        OpacityCase{"translucent_colour",
                    R"(<rect width="1771" height="1000" fill="#000" fill-opacity="0.5"/>)", false,
                    false},
        OpacityCase{"clear_border",
                    R"(<rect x="20" y="20" width="1731" height="960" fill="#102040"/>)", false,
                    false},
        OpacityCase{"clear_last_rows", R"(<rect width="1771" height="990" fill="#102040"/>)", false,
                    false},
        OpacityCase{
            "stroked_edge",
            R"(<rect width="1771" height="1000" fill="#000" stroke="#fff" stroke-width="80"/>)",
            true, false}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
