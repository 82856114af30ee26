/*
 * Compares recorded lists of draw commands to see which part of the output has to be drawn again.
 * The fixture supplies two real textures, and the tests build pairs of lists that differ in one
 * respect, then check equality, the changed rectangle or the number of commands kept. One test
 * swaps a texture for a new one between two lists, and another covers copies that a later opaque
 * copy hides.
 */
#include "engine/render/draw_list.hpp"

#include <gtest/gtest.h>

#include <functional>

namespace {

using eng::DrawList;

// Commands need a texture only as a name: these lists are compared, never drawn.
class DrawLists : public ::testing::Test {
  protected:
    // Each member is made from the one before it, so the order in which they are declared matters.
    DrawLists()
        : surface_(SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32))
        , renderer_(SDL_CreateSoftwareRenderer(surface_))
        , a_(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 10, 10))
        , b_(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 10,
                               10)) {}
    ~DrawLists() override {
        // Textures go before their renderer, which would otherwise free them itself, and the
        // surface goes last because the renderer draws into it.
        SDL_DestroyTexture(a_);
        SDL_DestroyTexture(b_);
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
    }
    /// A finished list of an output of 200 x 100: a clear, then a copy of `a_` into each of
    /// `places`.
    DrawList list(std::initializer_list<SDL_FRect> places, int width = 200) const {
        DrawList l;
        l.begin(width, 100);
        l.clear({0, 0, 0, 255});
        for (const SDL_FRect& p : places)
            l.copy(a_, {255, 255, 255, 255}, SDL_BLENDMODE_BLEND, {0, 0, 10, 10}, p, 0, {0, 0},
                   SDL_FLIP_NONE);
        l.finish();
        return l;
    }
    SDL_Surface* surface_;
    SDL_Renderer* renderer_;
    SDL_Texture *a_, *b_;
};

bool same(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

// Expected rectangles enclose the old and new places, one pixel wider on each side. In "one
// moves", x runs from 100 to 124 and y from 50 to 72, which gives 99, 49 and 26 x 24. A copy that
// merely shifts in the list, like the third one when another comes in between, adds nothing.
// Copies wholly off the output add nothing either, while a new output size changes all of it.
TEST_F(DrawLists, TheChangeIsWhereCommandsDifferWithAPixelToSpare) {
    const SDL_FRect one{10, 10, 10, 10}, two{100, 50, 20, 20}, three{150, 10, 5, 5};
    struct Case {
        const char* what;
        DrawList before, after;
        SDL_Rect changed;
    };
    const Case cases[] = {
        {"the same", list({one, two}), list({one, two}), {0, 0, 0, 0}},
        {"one moves", list({one, two}), list({one, {104, 52, 20, 20}}), {99, 49, 26, 24}},
        {"one comes in between", list({one, three}), list({one, two, three}), {99, 49, 22, 22}},
        {"the first goes", list({one, two, three}), list({two, three}), {9, 9, 12, 12}},
        {"two swap places", list({one, two}), list({two, one}), {9, 9, 112, 62}},
        {"off the output", list({{-50, 0, 10, 10}}), list({{-40, 0, 10, 10}}), {0, 0, 0, 0}},
        {"the output grows", list({one}), list({one}, 300), {0, 0, 300, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SDL_Rect got = c.after.changes_since(c.before);
        EXPECT_TRUE(same(got, c.changed))
            << got.x << ", " << got.y << " " << got.w << " x " << got.h;
        // Equality and an empty change must agree, even for the two lists whose copies lie off the
        // output at different places.
        EXPECT_EQ(c.after == c.before, c.changed.w == 0);
    }
}

TEST_F(DrawLists, StateOfACopyAndItsClipCountAsChanges) {
    const SDL_FRect at{10, 10, 10, 10};
    auto with = [&](const std::function<void(DrawList&)>& add) {
        DrawList l;
        l.begin(200, 100);
        add(l);
        return l;
    };
    auto copy = [&](SDL_Texture* t, SDL_Color c, SDL_BlendMode blend, double angle,
                    SDL_RendererFlip flip) {
        // Captures by value, since the returned function runs after the parameters of this one are
        // gone.
        return [=](DrawList& l) { l.copy(t, c, blend, {0, 0, 10, 10}, at, angle, {5, 5}, flip); };
    };
    const SDL_Color white{255, 255, 255, 255};
    const DrawList base = with(copy(a_, white, SDL_BLENDMODE_BLEND, 0, SDL_FLIP_NONE));
    // Each entry differs from the base in one thing: texture, alpha, colour, blend mode, angle,
    // flip or clip. The 45 degree entry is read by its index 4 below, so new entries belong after
    // it.
    const DrawList others[] = {
        with(copy(b_, white, SDL_BLENDMODE_BLEND, 0, SDL_FLIP_NONE)),
        with(copy(a_, {255, 255, 255, 128}, SDL_BLENDMODE_BLEND, 0, SDL_FLIP_NONE)),
        with(copy(a_, {255, 0, 255, 255}, SDL_BLENDMODE_BLEND, 0, SDL_FLIP_NONE)),
        with(copy(a_, white, SDL_BLENDMODE_NONE, 0, SDL_FLIP_NONE)),
        with(copy(a_, white, SDL_BLENDMODE_BLEND, 45, SDL_FLIP_NONE)),
        with(copy(a_, white, SDL_BLENDMODE_BLEND, 0, SDL_FLIP_HORIZONTAL)),
        with([&](DrawList& l) {
            const SDL_Rect clip{0, 0, 15, 100};
            // Set before the copy it should affect; it cuts the copy, which spans x 10 to 20, at
            // 15.
            l.clip(&clip);
            copy(a_, white, SDL_BLENDMODE_BLEND, 0, SDL_FLIP_NONE)(l);
        }),
    };
    for (const DrawList& other : others) {
        EXPECT_FALSE(other == base);
        EXPECT_GT(other.changes_since(base).w, 0);
    }
    // A turned copy reaches beyond its rectangle: the change holds its corners.
    SDL_Rect turned = others[4].changes_since(base);
    // Turned by 45 degrees about its centre (15, 15), the square reaches 7.07 each way, from 7.93
    // to 22.07.
    EXPECT_LE(turned.x, 8);
    EXPECT_GE(turned.x + turned.w, 22);
}

TEST_F(DrawLists, ATextureMadeAtTheAddressOfAGoneOneIsAnotherPicture) {
    DrawList before = list({{10, 10, 10, 10}});
    SDL_Texture* old = a_;
    SDL_DestroyTexture(a_);
    // SDL may or may not give the same address again; either way it is a change.
    a_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 10, 10);
    // Same places and same commands as before, so only the identity of the texture can tell the
    // lists apart; comparing addresses alone would miss a reused one.
    DrawList after = list({{10, 10, 10, 10}});
    SCOPED_TRACE(a_ == old ? "same address" : "another address");
    EXPECT_FALSE(after == before);
}

TEST_F(DrawLists, WhatALaterOpaqueCopyHidesIsDropped) {
    // A panel whose middle is opaque, over a small copy under it and one that sticks out.
    auto frame = [&](SDL_FRect small, SDL_Color panel_color) {
        DrawList l;
        l.begin(200, 100);
        l.clear({0, 0, 0, 255});
        l.copy(b_, {255, 255, 255, 255}, SDL_BLENDMODE_BLEND, {0, 0, 10, 10}, small, 0, {0, 0},
               SDL_FLIP_NONE);
        // The panel scales its 10 x 10 source by 10 and 6, so the opaque parts land at x 50 to
        // 150, y 32 to 68 (the wide arm) and x 70 to 130, y 20 to 80 (the tall one).
        l.copy(a_, panel_color, SDL_BLENDMODE_BLEND, {0, 0, 10, 10}, {50, 20, 100, 60}, 0, {0, 0},
               SDL_FLIP_NONE, {SDL_Rect{0, 2, 10, 6}, SDL_Rect{2, 0, 6, 10}});
        l.finish();
        return l;
    };
    const SDL_Color opaque{255, 255, 255, 255}, faded{255, 255, 255, 200};
    // The clear and the panel remain. With the small copy dropped, moving it about under the panel
    // leaves the lists equal.
    EXPECT_EQ(frame({80, 45, 10, 10}, opaque).size(), 2u);
    EXPECT_TRUE(frame({80, 45, 10, 10}, opaque) == frame({60, 40, 20, 10}, opaque));
    // Within the tall arm of the cross, above the wide one.
    EXPECT_TRUE(frame({80, 22, 10, 5}, opaque) == frame({90, 22, 10, 5}, opaque));
    // Reaching past the opaque middle, or under a panel that is not drawn opaque.
    EXPECT_EQ(frame({45, 45, 10, 10}, opaque).size(), 3u);
    // Inside the panel but in its corner: it starts left of the tall arm at 70 and above the wide
    // arm at 32.
    EXPECT_EQ(frame({52, 22, 10, 10}, opaque).size(), 3u);
    EXPECT_EQ(frame({80, 45, 10, 10}, faded).size(), 3u);
}

} // namespace
