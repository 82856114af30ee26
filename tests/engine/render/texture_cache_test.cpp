#include "../support.hpp"

#include "engine/render/texture_cache.hpp"

#include <cmath>

namespace {

class SvgSizes : public ::testing::Test {
  protected:
    SvgSizes()
        : surface_(SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32))
        , renderer_(SDL_CreateSoftwareRenderer(surface_)) {
        dir_.write("sprites/wide.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="200"
            height="100" viewBox="0 0 200 100"><rect width="200" height="100" fill="#fff"/></svg>)");
    }
    ~SvgSizes() override {
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
    }
    test::TempDir dir_;
    SDL_Surface* surface_;
    SDL_Renderer* renderer_;
};

TEST_F(SvgSizes, RasterisedAtTheNearestStepOfTheDrawnSize) {
    eng::TextureCache textures(renderer_, dir_.path());
    const float step = std::sqrt(std::sqrt(2.0f)); // half of a step of sqrt(2)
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

} // namespace
