#include "engine/render/stretched_copies.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

using eng::DrawList;
using eng::StretchedCopies;

constexpr int kW = 120, kH = 80;

/// A software renderer drawing into a picture of a window's layout.
struct Target {
    Target()
        : surface(SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGB888))
        , sdl(SDL_CreateSoftwareRenderer(surface)) {}
    ~Target() {
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(surface);
    }
    Target(const Target&) = delete;
    Target& operator=(const Target&) = delete;
    std::vector<Uint32> pixels() const {
        std::vector<Uint32> out(static_cast<std::size_t>(kW) * kH);
        SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_ARGB8888, out.data(), kW * 4);
        return out;
    }
    SDL_Surface* surface;
    SDL_Renderer* sdl;
};

/// A 16 x 12 texture whose every texel differs from its neighbours, half transparent on the
/// right, so a copy sampled a texel off or blended wrongly shows.
SDL_Texture* pattern(SDL_Renderer* sdl) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 16, 12, 32, SDL_PIXELFORMAT_ARGB8888);
    auto* p = static_cast<Uint32*>(s->pixels);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 16; ++x)
            p[y * 16 + x] = (x < 8 ? 0xff000000u : 0x80000000u) | Uint32(x * 16) << 16 |
                            Uint32(y * 20) << 8 | Uint32((x + y) % 2 ? 255 : 0);
    SDL_Texture* t = SDL_CreateTextureFromSurface(sdl, s);
    SDL_FreeSurface(s);
    return t;
}

/// The largest difference of a colour channel between two pictures. Rounding may differ by
/// a step; a texel off, or another fade, would differ by far more.
int worst_difference(const std::vector<Uint32>& a, const std::vector<Uint32>& b) {
    int worst = 0;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
        for (int shift = 0; shift < 24; shift += 8)
            worst =
                std::max(worst, std::abs(int(a[i] >> shift & 0xff) - int(b[i] >> shift & 0xff)));
    return worst;
}

struct Copy {
    SDL_Color color;
    SDL_Rect src;
    SDL_FRect dst;
    SDL_RendererFlip flip = SDL_FLIP_NONE;
};

struct Case {
    const char* what;
    std::vector<Copy> copies;
    bool restated;
};

constexpr SDL_Color kPlain{255, 255, 255, 255};
constexpr SDL_Rect kWhole{0, 0, 16, 12};

// What a copy draws through its stretched copy is what the renderer draws of it directly.
TEST(StretchedCopies, DrawWhatTheRendererDrawsOfTheCopyItself) {
    const Case cases[] = {
        {"scaled up", {{kPlain, kWhole, {10, 5, 64, 48}}}, true},
        {"scaled down", {{kPlain, kWhole, {3, 7, 8, 6}}}, true},
        {"a part of it", {{kPlain, {4, 2, 8, 8}, {20, 10, 24, 24}}}, true},
        {"faded", {{{255, 255, 255, 90}, kWhole, {10, 5, 16, 12}}}, true},
        {"tinted and faded", {{{200, 60, 255, 180}, kWhole, {1, 2, 40, 30}}}, true},
        {"flipped", {{kPlain, kWhole, {30, 20, 32, 24}, SDL_FLIP_HORIZONTAL}}, true},
        {"one texel, faded", {{{255, 255, 255, 128}, {3, 3, 1, 1}, {10, 10, 40, 30}}}, true},
        {"one half-clear texel, tinted",
         {{{90, 255, 30, 255}, {10, 3, 1, 1}, {0, 0, 120, 80}}},
         true},
        // Particles of one image at one size, each faded by itself.
        {"one image faded twice, and plain",
         {{{255, 255, 255, 60}, kWhole, {0, 0, 32, 24}},
          {{255, 255, 255, 220}, kWhole, {40, 0, 32, 24}},
          {kPlain, kWhole, {80, 0, 32, 24}},
          {{255, 255, 255, 60}, kWhole, {0, 40, 32, 24}}},
         true},
        {"as it is", {{kPlain, kWhole, {5, 5, 16, 12}}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Target direct, through;
        SDL_Texture* a = pattern(direct.sdl);
        SDL_Texture* b = pattern(through.sdl);
        auto list = [&](SDL_Texture* t) {
            DrawList l;
            l.begin(kW, kH);
            l.clear({30, 60, 90, 255});
            for (const Copy& copy : c.copies)
                l.copy(t, copy.color, SDL_BLENDMODE_BLEND, copy.src, copy.dst, 0, {0, 0},
                       copy.flip);
            l.finish();
            return l;
        };
        DrawList plain = list(a), restated = list(b);
        StretchedCopies copies(through.sdl);
        copies.apply(restated);
        EXPECT_EQ(!(restated == list(b)), c.restated);
        plain.draw(direct.sdl);
        restated.draw(through.sdl);
        EXPECT_LE(worst_difference(direct.pixels(), through.pixels()), 2);
        SDL_DestroyTexture(a);
        SDL_DestroyTexture(b);
    }
}

// A copy drawn again at the same size and tint is the same texture, so an unchanged frame
// stays unchanged; a new tint is another picture; an unused copy goes at the frame's end.
TEST(StretchedCopies, KeepACopyWhileItIsDrawnAndTellNewPixelsApart) {
    Target target;
    SDL_Texture* t = pattern(target.sdl);
    StretchedCopies copies(target.sdl);
    auto frame = [&](SDL_Color color, float width) {
        DrawList l;
        l.begin(kW, kH);
        l.copy(t, color, SDL_BLENDMODE_BLEND, {0, 0, 16, 12}, {0, 0, width, 24}, 0, {0, 0},
               SDL_FLIP_NONE);
        l.finish();
        copies.apply(l);
        copies.end_frame();
        return l;
    };
    const DrawList first = frame({255, 255, 255, 255}, 32);
    EXPECT_TRUE(first == frame({255, 255, 255, 255}, 32));
    const DrawList faded = frame({255, 255, 255, 100}, 32);
    EXPECT_FALSE(first == faded);
    EXPECT_TRUE(faded == frame({255, 255, 255, 100}, 32));
    EXPECT_FALSE(faded == frame({255, 255, 255, 101}, 32));
    EXPECT_FALSE(first == frame({255, 255, 255, 255}, 40));

    // A fade that goes on tints the last frame's copy anew: it shows the new fade.
    frame({255, 255, 255, 30}, 32);
    const DrawList later = frame({255, 255, 255, 200}, 32);
    Target direct;
    SDL_Texture* d = pattern(direct.sdl);
    DrawList plain;
    plain.begin(kW, kH);
    plain.copy(d, {255, 255, 255, 200}, SDL_BLENDMODE_BLEND, {0, 0, 16, 12}, {0, 0, 32, 24}, 0,
               {0, 0}, SDL_FLIP_NONE);
    plain.finish();
    plain.draw(direct.sdl);
    later.draw(target.sdl);
    EXPECT_LE(worst_difference(direct.pixels(), target.pixels()), 2);
    SDL_DestroyTexture(d);
    SDL_DestroyTexture(t);
}

// A sprite growing under a tween is drawn at a new size every frame: each frame's copy must
// show what the renderer draws of it, and be stretched into the memory of the last frames'
// copies rather than into a texture made for every size.
TEST(StretchedCopies, AGrowingSpriteIsDrawnRightFromAFewTextures) {
    Target direct, through;
    SDL_Texture* a = pattern(direct.sdl);
    SDL_Texture* b = pattern(through.sdl);
    StretchedCopies copies(through.sdl);
    const int frames = 90;
    for (int i = 0; i < frames; ++i) {
        SCOPED_TRACE(i);
        const SDL_FRect at{2, 2, 20.0f + i, 15.0f + 0.6f * i};
        const SDL_Color fade{255, 255, 255, static_cast<Uint8>(100 + i)};
        auto list = [&](SDL_Texture* t) {
            DrawList l;
            l.begin(kW, kH);
            l.clear({30, 60, 90, 255});
            l.copy(t, kPlain, SDL_BLENDMODE_BLEND, kWhole, at, 0, {0, 0}, SDL_FLIP_NONE);
            l.copy(t, fade, SDL_BLENDMODE_BLEND, kWhole, {2, 40, at.w, 30}, 0, {0, 0},
                   SDL_FLIP_HORIZONTAL);
            l.finish();
            return l;
        };
        DrawList plain = list(a), restated = list(b);
        copies.apply(restated);
        copies.end_frame();
        plain.draw(direct.sdl);
        restated.draw(through.sdl);
        ASSERT_LE(worst_difference(direct.pixels(), through.pixels()), 2);
    }
    // The two copies and the fade pass through 14 pairs of steps of their texture's sides,
    // each held by the textures of two frames at a time: 28, where a texture for each size
    // drawn made 270.
    EXPECT_LE(copies.textures_made(), 28u);
    SDL_DestroyTexture(a);
    SDL_DestroyTexture(b);
}

} // namespace
