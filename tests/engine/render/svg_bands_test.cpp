// SVGs rasterised in strips: the same picture as rasterised whole, and only those whose
// picture cannot change with a moved view are cut.

#include "../case_names.hpp"
#include "engine/render/svg_bands.hpp"

#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <string>

namespace {

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

SurfacePtr whole(const std::string& svg, int w, int h) {
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    SurfacePtr s(IMG_LoadSizedSVG_RW(rw, w, h), SDL_FreeSurface);
    SDL_RWclose(rw);
    return s;
}

std::string svg_of(const std::string& root, const std::string& body) {
    return "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" " + root + ">\n" +
           body + "\n</svg>\n";
}

/// A pixel as drawn over anything: its colour counts as much as it covers (that of a clear
/// pixel is any).
std::array<int, 4> drawn(const SDL_Surface* s, int x, int y) {
    const auto* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
    return {(p[0] * p[3] + 127) / 255, (p[1] * p[3] + 127) / 255, (p[2] * p[3] + 127) / 255, p[3]};
}

/// Fails unless `cut` looks like `whole` to the eye: the same size and format, at most one
/// pixel in a hundred off by more than 4/255 in a channel, and none off by more than an edge
/// moved less than a pixel across gives (a value between its neighbours'). Edges do move: the
/// scan converter steps an edge's x from row to row in fixed point, and a strip starts its
/// edges afresh where the whole picture has stepped them down from above.
void expect_alike(const SDL_Surface* whole, const SDL_Surface* cut) {
    ASSERT_TRUE(whole && cut);
    ASSERT_EQ(whole->w, cut->w);
    ASSERT_EQ(whole->h, cut->h);
    ASSERT_EQ(whole->format->format, cut->format->format);
    long off = 0, moved = 0, covered = 0;
    for (int y = 0; y < whole->h; ++y)
        for (int x = 0; x < whole->w; ++x) {
            const auto a = drawn(whole, x, y), b = drawn(cut, x, y);
            const auto left = drawn(whole, std::max(0, x - 1), y);
            const auto right = drawn(whole, std::min(whole->w - 1, x + 1), y);
            bool near = true, between = true;
            for (int c = 0; c < 4; ++c) {
                near = near && std::abs(a[c] - b[c]) <= 4;
                const int lo = std::min({a[c], left[c], right[c]}) - 4;
                const int hi = std::max({a[c], left[c], right[c]}) + 4;
                between = between && b[c] >= lo && b[c] <= hi;
            }
            off += near ? 0 : 1;
            moved += between ? 0 : 1;
            covered += a[3] != 0 ? 1 : 0;
        }
    EXPECT_GT(covered, 0) << "nothing drawn to compare";
    EXPECT_LE(off * 100, static_cast<long>(whole->w) * whole->h)
        << off << " pixels are off of " << whole->w * whole->h;
    EXPECT_EQ(moved, 0) << "pixels unlike their neighbours in the whole picture";
}

struct Picture {
    const char* name;
    std::string svg;
    int width, height;
};

void PrintTo(const Picture& p, std::ostream* out) {
    *out << p.name;
}

class Strips : public ::testing::TestWithParam<Picture> {};

// 320 x 240 user units at 640 x 480 pixels: 4 strips end at rows 120, 240 and 360 (user y
// 60, 120, 180); 7 strips end at rows of no round number.
constexpr const char* kView = R"~(width="320" height="240" viewBox="0 0 320 240")~";

TEST_P(Strips, LookLikeTheWholePicture) {
    const Picture& p = GetParam();
    ASSERT_TRUE(eng::bandable_root(p.svg));
    auto reference = whole(p.svg, p.width, p.height);
    for (int bands : {1, 4, 7}) {
        SCOPED_TRACE(std::to_string(bands) + " strips");
        SurfacePtr cut(eng::rasterise_svg_in_bands(p.svg, p.width, p.height, bands),
                       SDL_FreeSurface);
        expect_alike(reference.get(), cut.get());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, Strips,
    ::testing::Values(
        Picture{"gradient",
                svg_of(kView, R"~(<defs><linearGradient id="g" x1="0%" y1="0%" x2="0%" y2="100%">
                    <stop offset="0%" stop-color="#07103a"/><stop offset="100%" stop-color="#4257b0"/>
                    </linearGradient><radialGradient id="r" cx="160" cy="120" r="150"
                    gradientUnits="userSpaceOnUse"><stop offset="0" stop-color="#fff"/>
                    <stop offset="1" stop-color="#fff" stop-opacity="0"/></radialGradient></defs>
                    <rect width="320" height="240" fill="url(#g)"/>
                    <rect width="320" height="240" fill="url(#r)"/>)~"),
                640, 480},
        Picture{"shapes across strip edges",
                svg_of(kView, R"~(<circle cx="100" cy="60" r="37.3" fill="#f80"/>
                    <ellipse cx="220" cy="120" rx="80" ry="33" fill="#3c6" opacity="0.7"/>
                    <polygon points="150,165 190,195 110,190" fill="#36f"/>
                    <path d="M40 150 C 60 110 100 230 140 190 S 60 200 40 150 Z" fill="#c3c"
                    fill-opacity="0.5"/>)~"),
                640, 480},
        Picture{"thin lines on strip edges",
                svg_of(kView, R"~(<rect width="320" height="240" fill="#000"/>
                    <rect x="0" y="59.75" width="320" height="0.5" fill="#fff"/>
                    <rect x="0" y="120" width="320" height="0.25" fill="#ff0"/>
                    <line x1="0" y1="180" x2="320" y2="180" stroke="#0ff" stroke-width="0.4"/>
                    <rect x="0" y="102.7" width="320" height="0.3" fill="#f0f"/>)~"),
                640, 480},
        Picture{"strokes",
                svg_of(kView, R"~(<path d="M10 100 Q 160 200 310 100" fill="none" stroke="#222"
                    stroke-width="6" stroke-linecap="round" stroke-linejoin="round"/>
                    <polyline points="5,45 40,70 75,45 110,70 145,45 180,70 215,45 250,70"
                    fill="none" stroke="#e33" stroke-width="2.5"/>
                    <rect x="200" y="100" width="60" height="80" rx="12" fill="none"
                    stroke="#39f" stroke-width="4"/>)~"),
                640, 480},
        Picture{"size and view apart, view not at the origin",
                svg_of(R"~(width="900px" height="600px" viewBox="-40 25.5 300 200")~",
                       R"~(<rect x="-40" y="25.5" width="300" height="200" fill="#124"/>
                    <circle cx="110" cy="125" r="90" fill="none" stroke="#fc0" stroke-width="3"/>)~"),
                900, 600},
        Picture{"asked for at another shape than its own",
                svg_of(kView, R"~(<rect width="320" height="240" fill="#0a0"/>
                    <circle cx="160" cy="120" r="100" fill="#fff"/>)~"),
                1000, 480}),
    test::ByField<&Picture::name>{});

// A long slanted edge drifts off its place in the whole picture the further down it runs (see
// expect_alike); in strips it lies where the geometry puts it.
TEST(Strips, PutALongSlantedEdgeWhereItIs) {
    const std::string svg =
        svg_of(R"~(width="400" height="1200" viewBox="0 0 400 1200")~",
               R"~(<polygon points="0,0 100,0 300,1200 0,1200" fill="#fff"/>)~");
    SurfacePtr cut(eng::rasterise_svg_in_bands(svg, 400, 1200, 8), SDL_FreeSurface);
    ASSERT_TRUE(cut);
    for (int y = 0; y < cut->h; ++y) {
        long alpha = 0;
        for (int x = 0; x < cut->w; ++x)
            alpha += drawn(cut.get(), x, y)[3];
        const double edge = 100 + (y + 0.5) * 200.0 / 1200;
        ASSERT_NEAR(static_cast<double>(alpha) / 255, edge, 0.25) << "row " << y;
    }
}

// A picture that fills its view is cut to its opaque part where its far edge ends within a
// pixel: a strip must end across where the whole picture does, to the last bit of coverage.
TEST(Strips, EndAtTheLastColumnAndRowAsTheWholePictureDoes) {
    const std::string svg = svg_of(R"~(width="1600px" height="1550px" viewBox="0 0 1600 1550")~",
                                   R"~(<rect width="1600" height="1550" fill="#123"/>)~");
    // Fitted by width, then by height.
    for (auto [w, h] : {std::pair{1448, 1403}, {1024, 992}, {1500, 1403}, {731, 700}}) {
        SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
        auto reference = whole(svg, w, h);
        SurfacePtr cut(eng::rasterise_svg_in_bands(svg, w, h, 8), SDL_FreeSurface);
        ASSERT_TRUE(cut);
        ASSERT_EQ(cut->w, reference->w);
        ASSERT_EQ(cut->h, reference->h);
        for (int y = 0; y < cut->h; ++y)
            ASSERT_EQ(drawn(cut.get(), cut->w - 1, y)[3], drawn(reference.get(), cut->w - 1, y)[3])
                << "row " << y;
        for (int x = 0; x < cut->w; ++x)
            ASSERT_EQ(drawn(cut.get(), x, cut->h - 1)[3], drawn(reference.get(), x, cut->h - 1)[3])
                << "column " << x;
    }
}

struct Uncut {
    const char* name;
    std::string svg;
};

void PrintTo(const Uncut& u, std::ostream* out) {
    *out << u.name;
}

class NotCut : public ::testing::TestWithParam<Uncut> {};

TEST_P(NotCut, IsRasterisedWhole) {
    const std::string& svg = GetParam().svg;
    EXPECT_FALSE(eng::bandable_root(svg));
    EXPECT_EQ(eng::rasterise_svg_in_bands(svg, 640, 480, 4), nullptr);
    auto reference = whole(svg, 640, 480);
    if (!reference) return; // SDL_image cannot read it either
    SurfacePtr picked(eng::rasterise_svg(svg, 640, 480), SDL_FreeSurface);
    ASSERT_TRUE(picked);
    ASSERT_EQ(reference->w, picked->w);
    ASSERT_EQ(reference->h, picked->h);
    EXPECT_EQ(0, std::memcmp(reference->pixels, picked->pixels,
                             static_cast<std::size_t>(reference->pitch) * reference->h));
}

constexpr const char* kDisc = R"~(<circle cx="160" cy="120" r="100" fill="#fff"/>)~";

INSTANTIATE_TEST_SUITE_P(
    Svgs, NotCut,
    ::testing::Values(
        Uncut{"a shape in % of the view",
              svg_of(kView, R"~(<rect x="10%" y="0" width="50%" height="50" fill="#f00"/>)~")},
        Uncut{"a % in a style", svg_of(kView, R"~(<rect width="10" height="10" style="x:5%"/>)~")},
        Uncut{"a gradient in the view's units missing an end",
              svg_of(kView, R"~(<linearGradient id="g" x1="0" y1="0" x2="320"
                  gradientUnits="userSpaceOnUse"/><rect width="320" height="240" fill="url(#g)"/>)~")},
        Uncut{"a gradient in the view's units in %",
              svg_of(kView, R"~(<radialGradient id="g" cx="50%" cy="50%" r="30"
                  gradientUnits="userSpaceOnUse"/><rect width="320" height="240" fill="url(#g)"/>)~")},
        Uncut{"a viewBox that is not four numbers",
              svg_of(R"~(width="320" height="240" viewBox="0 0 wide 240")~", kDisc)},
        Uncut{"a viewBox of no area",
              svg_of(R"~(width="320" height="240" viewBox="0 0 320 0")~", kDisc)},
        Uncut{"neither viewBox nor size", svg_of("", kDisc)},
        Uncut{"a size in other units",
              svg_of(R"~(width="80mm" height="60mm" viewBox="0 0 320 240")~", kDisc)},
        Uncut{"a size of another shape than the view",
              svg_of(R"~(width="320" height="100" viewBox="0 0 320 240")~", kDisc)},
        Uncut{
            "a kept aspect of its own",
            svg_of(R"~(width="320" height="240" viewBox="0 0 320 240" preserveAspectRatio="none")~",
                   kDisc)},
        Uncut{"an svg within",
              svg_of(kView, R"~(<svg viewBox="0 0 10 10">)~" + std::string(kDisc) + "</svg>")},
        Uncut{"an unclosed tag", svg_of(kView, R"~(<circle cx="160" cy="120)~")}),
    test::ByField<&Uncut::name>{});

TEST(SvgRoot, ReadsTheViewAndTheSize) {
    struct Case {
        const char* root;
        float view[4];
        float width, height;
    };
    for (const Case& c : {
             Case{R"~(width="200px" height="100px" viewBox="0 0 100 50")~",
                  {0, 0, 100, 50},
                  200,
                  100},
             Case{R"~(viewBox=" -5.5,10 , 40 20 ")~", {-5.5f, 10, 40, 20}, 40, 20},
             Case{R"~(width='64' height='32')~", {0, 0, 64, 32}, 64, 32},
         }) {
        SCOPED_TRACE(c.root);
        auto root = eng::bandable_root(svg_of(c.root, kDisc));
        ASSERT_TRUE(root);
        EXPECT_EQ(root->view_x, c.view[0]);
        EXPECT_EQ(root->view_y, c.view[1]);
        EXPECT_EQ(root->view_w, c.view[2]);
        EXPECT_EQ(root->view_h, c.view[3]);
        EXPECT_EQ(root->width, c.width);
        EXPECT_EQ(root->height, c.height);
    }
}

TEST(SvgRoot, IsNoneInAnotherDocument) {
    // Only read: rasterising it sets an SDL error, whose buffer on this thread is never freed.
    EXPECT_FALSE(eng::bandable_root("<html><body/></html>"));
    EXPECT_FALSE(eng::bandable_root(""));
}

TEST(SvgRoot, AStripRewritesOnlyTheRootsSizeAndView) {
    const std::string svg =
        svg_of(R"~(id="art" width="640" height="480" viewBox="10 20 320 240" fill='#abc')~", kDisc);
    auto root = eng::bandable_root(svg);
    ASSERT_TRUE(root);
    const std::string strip = eng::strip_of(svg, *root, 80.5f, 5, 10.25f);
    EXPECT_EQ(strip,
              "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" id=\"art\" "
              "fill='#abc' width=\"640\" height=\"10.25\" viewBox=\"10 80.5 320 5\" "
              "preserveAspectRatio=\"xMidYMin meet\">\n" +
                  std::string(kDisc) + "\n</svg>\n");
}

TEST(SvgRoot, AStripOfRowsComesOutThatSize) {
    // Sizes whose scale is no round number: a strip must still be exactly its rows wide and
    // at least as tall, as its rows are copied as they are.
    const std::string svg =
        svg_of(R"~(width="1771px" height="1000px" viewBox="0 0 1771 1000")~", kDisc);
    for (int longest : {1448, 1024, 724, 1333}) {
        SCOPED_TRACE(longest);
        const int h = static_cast<int>(std::lround(1000.0 * longest / 1771));
        auto reference = whole(svg, longest, h);
        SurfacePtr cut(eng::rasterise_svg_in_bands(svg, longest, h, 8), SDL_FreeSurface);
        ASSERT_TRUE(cut);
        EXPECT_EQ(cut->w, reference->w);
        EXPECT_EQ(cut->h, reference->h);
    }
}

} // namespace
