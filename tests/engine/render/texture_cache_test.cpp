// The texture cache lets go of what a frame did not draw, and only that.

#include "engine/render/texture_cache.hpp"

#include "../support.hpp"

namespace test {
namespace {

constexpr const char* kSquare =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="100px" )"
    R"(height="100px"><rect width="100" height="100" fill="#f80"/></svg>)";

class TextureCacheTest : public ::testing::Test {
  protected:
    TextureCacheTest() {
        dir.write("sprites/a.svg", kSquare);
        dir.write("sprites/b.svg", kSquare);
        surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
        sdl = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    }
    ~TextureCacheTest() override {
        if (sdl) SDL_DestroyRenderer(sdl);
        if (surface) SDL_FreeSurface(surface);
    }
    TempDir dir;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* sdl = nullptr;
};

TEST_F(TextureCacheTest, ForgetsOnlyWhatTheFrameDidNotAskFor) {
    ASSERT_NE(sdl, nullptr) << SDL_GetError();
    eng::TextureCache cache(sdl, dir.path());
    cache.begin_frame();
    ASSERT_NE(cache.get("a", 50, 50).texture, nullptr);
    cache.get("a", 400, 400); // the same image drawn larger is a texture of its own
    cache.get("b", 50, 50);
    ASSERT_EQ(cache.size(), 3u);

    cache.forget_unused(); // all of them were asked for in this frame
    EXPECT_EQ(cache.size(), 3u);

    cache.begin_frame();
    const auto large = cache.get("a", 400, 400);
    cache.forget_unused();
    EXPECT_EQ(cache.size(), 1u);
    // What is kept is the same texture, and what went comes back when it is drawn again.
    EXPECT_EQ(cache.get("a", 400, 400).texture, large.texture);
    EXPECT_NE(cache.get("b", 50, 50).texture, nullptr);
    EXPECT_EQ(cache.size(), 2u);
}

} // namespace
} // namespace test
