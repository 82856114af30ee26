#include "engine/render/draw_list.hpp"
#include "engine/render/drawn_parts.hpp"
#include "engine/render/stretched_copies.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr int kSide = 300;

/// A transparent square with dots: one inside a cell, one across a border of cells (a single
/// faint pixel left of it), one in the far corner.
SDL_Surface* sky() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_RGBA32);
    auto dot = [&](int x, int y, Uint8 alpha) {
        static_cast<Uint32*>(s->pixels)[y * kSide + x] =
            SDL_MapRGBA(s->format, 200, static_cast<Uint8>(x), static_cast<Uint8>(y), alpha);
    };
    for (int y = 5; y < 7; ++y)
        for (int x = 5; x < 7; ++x)
            dot(x, y, 255);
    dot(31, 40, 1);
    for (int y = 40; y < 42; ++y)
        for (int x = 32; x < 34; ++x)
            dot(x, y, 130);
    dot(299, 299, 40);
    return s;
}

bool same(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

TEST(DrawnParts, AreTheBoxesOfWhatEachCellDraws) {
    SDL_Surface* s = sky();
    auto parts = eng::drawn_parts(s, kSide, kSide);
    ASSERT_TRUE(parts);
    const std::vector<SDL_Rect> expected = {
        {5, 5, 2, 2}, {31, 40, 1, 1}, {32, 40, 2, 2}, {299, 299, 1, 1}};
    ASSERT_EQ(parts->size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_TRUE(same((*parts)[i], expected[i])) << i;
    // Only what is kept of the image counts: its far corner cut off.
    EXPECT_EQ(eng::drawn_parts(s, kSide - 1, kSide - 1)->size(), 3u);
    SDL_FreeSurface(s);
}

TEST(DrawnParts, AreNoneWhereTheyWouldNotPay) {
    SDL_Surface* small = SDL_CreateRGBSurfaceWithFormat(0, 200, 200, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Surface* no_alpha =
        SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Surface* busy = sky();
    SDL_FillRect(busy, nullptr, SDL_MapRGBA(busy->format, 0, 0, 0, 0));
    const SDL_Rect half{0, 0, kSide, kSide / 2 + 1};
    SDL_FillRect(busy, &half, SDL_MapRGBA(busy->format, 9, 9, 9, 9));
    EXPECT_FALSE(eng::drawn_parts(small, 200, 200));
    EXPECT_FALSE(eng::drawn_parts(no_alpha, kSide, kSide));
    EXPECT_FALSE(eng::drawn_parts(busy, kSide, kSide));
    // Nothing drawn at all: no parts, so no copies.
    SDL_FillRect(busy, nullptr, SDL_MapRGBA(busy->format, 0, 0, 0, 0));
    EXPECT_TRUE(eng::drawn_parts(busy, kSide, kSide)->empty());
    for (SDL_Surface* s : {small, no_alpha, busy})
        SDL_FreeSurface(s);
}

/// A software renderer drawing into a picture of `format`, over a background in which every
/// pixel differs, so that a part landing a pixel off or blended another way shows.
struct Picture {
    static constexpr int kW = 200, kH = 120;
    explicit Picture(Uint32 format)
        : surface(SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, format))
        , sdl(SDL_CreateSoftwareRenderer(surface)) {
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const SDL_Rect at{x, y, 1, 1};
                SDL_FillRect(surface, &at,
                             SDL_MapRGB(surface->format, static_cast<Uint8>(x),
                                        static_cast<Uint8>(y * 2), static_cast<Uint8>(x + y)));
            }
        texture = SDL_CreateTextureFromSurface(sdl, image);
    }
    ~Picture() {
        SDL_DestroyTexture(texture);
        SDL_FreeSurface(image);
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(surface);
    }
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;
    std::vector<Uint32> pixels() const {
        std::vector<Uint32> out(static_cast<std::size_t>(kW) * kH);
        SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_ARGB8888, out.data(), kW * 4);
        return out;
    }
    SDL_Surface* image = sky();
    SDL_Surface* surface;
    SDL_Renderer* sdl;
    SDL_Texture* texture = nullptr;
};

// Drawn by its parts, through the stretched copies as a software renderer's frame is, an image
// gives the very pixels of the whole copy, wherever the copy lands: at a fraction of a pixel,
// off the top left, cut to a part of the image, within a clip.
TEST(DrawnParts, DrawTheVeryPixelsOfTheWholeCopy) {
    struct Case {
        const char* what;
        SDL_Rect src;
        SDL_FRect dst;
    };
    const Case cases[] = {
        {"on whole pixels", {0, 0, kSide, kSide}, {-10, -3, kSide, kSide}},
        {"at fractions", {0, 0, kSide, kSide}, {2.6f, 7.3f, kSide + 0.4f, kSide + 0.9f}},
        {"off the top left", {0, 0, kSide, kSide}, {-20.7f, -33.2f, kSide, kSide}},
        {"a part of it", {20, 30, 60, 40}, {100.5f, 50.5f, 60, 40}},
    };
    const SDL_Rect clip{1, 2, 150, 100};
    SDL_Surface* image = sky();
    const std::vector<SDL_Rect> parts = *eng::drawn_parts(image, kSide, kSide);
    SDL_FreeSurface(image);
    for (Uint32 format : {SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_RGBA32})
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            Picture whole(format), by_parts(format);
            auto frame = [&](Picture& p, bool split) {
                eng::DrawList list;
                list.begin(Picture::kW, Picture::kH);
                list.clip(&clip);
                auto copy = [&](const SDL_Rect& src, const SDL_FRect& dst) {
                    list.copy(p.texture, {255, 255, 255, 255}, SDL_BLENDMODE_BLEND, src, dst, 0,
                              {0, 0}, SDL_FLIP_NONE);
                };
                if (!split || !eng::for_each_drawn_part(parts, c.src, c.dst, clip, copy))
                    copy(c.src, c.dst);
                list.finish();
                eng::StretchedCopies stretched(p.sdl);
                stretched.apply(list);
                list.draw(p.sdl);
                return list.size();
            };
            frame(whole, false);
            EXPECT_GT(frame(by_parts, true), 1u);
            EXPECT_EQ(whole.pixels(), by_parts.pixels());
        }
}

TEST(DrawnParts, LeaveAScaledCopyWhole) {
    const std::vector<SDL_Rect> parts = {{0, 0, 4, 4}};
    int calls = 0;
    auto count = [&](const SDL_Rect&, const SDL_FRect&) { ++calls; };
    EXPECT_FALSE(
        eng::for_each_drawn_part(parts, {0, 0, 10, 10}, {0, 0, 11, 10}, {0, 0, 50, 50}, count));
    EXPECT_TRUE(
        eng::for_each_drawn_part(parts, {0, 0, 10, 10}, {0, 0, 10.9f, 10}, {0, 0, 50, 50}, count));
    EXPECT_EQ(calls, 1);
}

} // namespace
