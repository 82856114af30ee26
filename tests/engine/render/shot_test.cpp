#include "../case_names.hpp"
#include "render_scene.hpp"

#include "engine/backend/offscreen_shot.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/ui.hpp"

#include "engine/core/script_engine.hpp"
#include "engine/render/sprite_renderer.hpp"

#include <SDL_image.h>

namespace test {
namespace {

struct Pixel {
    int r = 0, g = 0, b = 0;
    bool operator==(const Pixel&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Pixel& p) {
    return out << "(" << p.r << ", " << p.g << ", " << p.b << ")";
}

/// A PNG read back; pixels addressed from the bottom left, as the engine's screen is.
class Picture {
  public:
    explicit Picture(const std::string& path) {
        if (SDL_Surface* loaded = IMG_Load(path.c_str())) {
            surface_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(loaded);
        }
    }
    ~Picture() { SDL_FreeSurface(surface_); }
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    bool ok() const { return surface_ != nullptr; }
    int width() const { return surface_->w; }
    int height() const { return surface_->h; }
    Pixel at(int x, int y) const {
        const auto* row =
            static_cast<const Uint8*>(surface_->pixels) + (surface_->h - 1 - y) * surface_->pitch;
        const Uint8* p = row + x * 4;
        return {p[0], p[1], p[2]};
    }

  private:
    SDL_Surface* surface_ = nullptr;
};

const Pixel kBlack{0, 0, 0}, kBlue{0, 0, 255}, kRed{255, 0, 0}, kGreen{0, 255, 0};

// A 400 x 160 screen: the picture (16 px a unit) is 283 px wide, centred, with black bars.
// World and view (0, 0) are at screen (200, 80).
class Shot : public RenderScene {
  protected:
    void SetUp() override {
        sprite_file("red", 100, 100, "#ff0000");
        sprite_file("yellow", 100, 100, "#ffff00");
        sprite_file("green", 100, 100, "#00ff00");
        e().set_screen_size(400, 160);
        dir.write("scenes/0-shot.json", R"({"objects": [
            {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
             "camera": {"background": [0, 0, 1, 1]}},
            {"name": "Square", "position": [-4, 0, 0], "scale": [2, 2, 1], "sprite": {"image": "red"}},
            {"name": "Turned", "position": [0, -3, 0], "rotation": [0, 60, 0],
             "sprite": {"image": "red", "size": [2, 1]}},
            {"name": "Hidden", "active": false, "position": [0, 0, 0], "sprite": {"image": "red"}},
            {"name": "Ghost", "sprite": {}},
            {"name": "Under", "position": [4, 0, 0], "sprite": {"image": "yellow", "order": 99}},
            {"name": "Canvas", "canvas": {}, "children": [
                {"name": "Over", "position": [4, 0, 0], "image": {"sprite": "green", "size": [0.5, 0.5]}},
                {"name": "Caption", "position": [0, 3.5, 0], "text": {"text": "HI", "size": 1}}]}
        ]})");
        e().load_scene_now(0);
        // A script may name a sprite that is not there; a scene file may not.
        eng::named("Ghost").require<eng::SpriteRenderer>().image = "missing";
    }
    std::string take() {
        std::string path = (dir / "shot.png").string();
        std::string error = shooter.write(e(), path);
        EXPECT_EQ(error, "");
        return path;
    }
    eng::OffscreenShooter shooter;
};

TEST_F(Shot, DrawsSpritesInTheLetterboxedPictureWithTheUiOnTop) {
    Picture p(take());
    ASSERT_TRUE(p.ok());
    EXPECT_EQ(p.width(), 400);
    EXPECT_EQ(p.height(), 160);
    EXPECT_EQ(p.at(10, 80), kBlack) << "left bar";
    EXPECT_EQ(p.at(390, 80), kBlack) << "right bar";
    EXPECT_EQ(p.at(200, 80), kBlue) << "background, no hidden or missing sprite";
    EXPECT_EQ(p.at(136, 80), kRed) << "the square's centre";
    EXPECT_EQ(p.at(136 + 14, 80 + 14), kRed) << "inside its scaled 2 x 2 units";
    EXPECT_EQ(p.at(136 + 18, 80), kBlue) << "outside it";
    EXPECT_EQ(p.at(264, 80), kGreen) << "the UI image over the higher-ordered sprite";
    EXPECT_EQ(p.at(264 + 6, 80), Pixel({255, 255, 0})) << "the sprite around the smaller image";
    // Turned 60 degrees about y, the 2-unit sprite shows 1 unit wide.
    EXPECT_EQ(p.at(200 - 6, 80 - 48), kRed);
    EXPECT_EQ(p.at(200 - 10, 80 - 48), kBlue);
    int white = 0;
    for (int x = 180; x < 220; ++x)
        for (int y = 128; y < 150; ++y)
            white += p.at(x, y) == Pixel{255, 255, 255};
    EXPECT_GT(white, 20) << "the caption's letters";
}

TEST_F(Shot, ButtonThatCannotBePressedShowsItsDisabledTint) {
    eng::GameObject& dimmed = e().create_object("Dimmed", e().find("Canvas"));
    dimmed.set_local_position({-4, 3, 0});
    dimmed.add<eng::UiImage>().sprite = "green";
    auto& button = dimmed.add<eng::UiButton>();
    button.interactable = false;
    button.disabled_tint = eng::Color{0.5f, 0.5f, 0.5f, 1};
    Pixel at = Picture(take()).at(136, 128);
    EXPECT_NEAR(at.g, 128, 2);
    EXPECT_EQ(at.r, 0);
    button.interactable = true;
    EXPECT_EQ(Picture(take()).at(136, 128), kGreen);
}

// A sprite over the whole picture hides what is under it; anything less must not.
struct CoverCase {
    const char* name;
    const char* cover; // the sprite over the red square, the blue background around it
    Pixel centre, corner;
};

class Cover : public Shot, public ::testing::WithParamInterface<CoverCase> {};

TEST_P(Cover, HidesWhatIsUnderOnlyWhenItIsOpaqueAndCoversThePicture) {
    const CoverCase& c = GetParam();
    // Green in the middle half only, transparent around it.
    dir.write("sprites/holed.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="100px"
        height="100px" viewBox="0 0 100 100"><rect x="25" y="25" width="50" height="50"
        fill="#00ff00"/></svg>)");
    eng::GameObject& cover = e().create_object("Cover");
    cover.set_local_scale({20, 12, 1}); // 320 x 192 px over the 283 x 160 picture
    auto& sprite = cover.add<eng::SpriteRenderer>();
    sprite.image = "green";
    sprite.order = 200;
    if (c.cover == std::string("half transparent")) sprite.color = {1, 1, 1, 0.5f};
    if (c.cover == std::string("holed")) sprite.image = "holed";
    if (c.cover == std::string("turned")) {
        cover.set_local_scale({18, 10.5f, 1});
        cover.set_local_rotation({0, 0, 30});
    }
    eng::named("Square").set_local_position({0, 0, 0});
    Picture p(take());
    auto near = [](Pixel a, Pixel b) {
        return std::abs(a.r - b.r) <= 2 && std::abs(a.g - b.g) <= 2 && std::abs(a.b - b.b) <= 2;
    };
    EXPECT_PRED2(near, p.at(200, 80), c.centre);
    EXPECT_PRED2(near, p.at(62, 4), c.corner) << "the picture's bottom left corner";
    EXPECT_EQ(p.at(10, 80), kBlack) << "the bar";
}

INSTANTIATE_TEST_SUITE_P(
    Table, Cover,
    ::testing::Values(CoverCase{"opaque", "opaque", kGreen, kGreen},
                      CoverCase{"translucent", "half transparent", {128, 128, 0}, {0, 128, 128}},
                      CoverCase{"holed", "holed", kGreen, kBlue},
                      CoverCase{"turned", "turned", kGreen, kBlue}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Shot, BarsThatGrowUnderAnOpaqueCoverAreBlackAgain) {
    eng::GameObject& cover = e().create_object("Cover");
    cover.set_local_scale({40, 12, 1});
    cover.add<eng::SpriteRenderer>().image = "green";
    take();
    // A narrower picture: what was picture at its sides is bar now.
    eng::named("Main Camera").require<eng::Camera>().aspect = 1.0f;
    Picture p(take());
    EXPECT_EQ(p.at(70, 80), kBlack);
    EXPECT_EQ(p.at(330, 80), kBlack);
    EXPECT_EQ(p.at(200, 80), kGreen);
}

TEST_F(Shot, ACoverAHairShortOfThePictureLeavesNoStalePixelsAtItsEdges) {
    eng::GameObject& cover = e().create_object("Cover");
    cover.set_local_scale({20, 12, 1});
    auto& sprite = cover.add<eng::SpriteRenderer>();
    sprite.image = "red";
    take();
    // 159.5 px high in the 160 px picture: its top and bottom rows are only partly covered.
    cover.set_local_scale({20, 9.97f, 1});
    sprite.image = "green";
    Picture p(take());
    for (int y : {0, 159}) {
        SCOPED_TRACE(y);
        EXPECT_TRUE(p.at(200, y) == kGreen || p.at(200, y) == kBlue) << p.at(200, y);
    }
}

TEST_F(Shot, UiImageIsDrawnFromItsPivot) {
    eng::GameObject& bar = e().create_object("Bar", e().find("Canvas"));
    bar.set_local_position({-6, -3.5f, 0});
    auto& image = bar.add<eng::UiImage>();
    image.sprite = "green";
    image.size = eng::Vec2{2, 0.5f};
    image.pivot = {0, 0.5f};
    Picture p(take());
    EXPECT_EQ(p.at(104 + 16, 24), kGreen) << "a unit right of its left end";
    EXPECT_EQ(p.at(104 - 8, 24), kBlue) << "nothing left of it";
}

TEST_F(Shot, SpriteThatCannotBeLoadedWarnsOnceAndDrawsNothing) {
    LogCapture log;
    take();
    take();
    int warnings = 0;
    for (const std::string& line : log.lines())
        warnings += line.find("[warning] sprite \"missing\"") != std::string::npos;
    EXPECT_EQ(warnings, 1);
}

TEST_F(Shot, ASpriteIsRasterisedOnlyOnceItCanBeSeen) {
    // An SVG without a size warns when it is rasterised, so the warning tells when that is.
    dir.write("sprites/sizeless.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"/>");
    eng::GameObject& away = e().create_object("Away");
    away.add<eng::SpriteRenderer>().image = "sizeless";
    LogCapture log;
    auto warned = [&] {
        for (const std::string& line : log.lines())
            if (line.find("sprite \"sizeless\"") != std::string::npos) return true;
        return false;
    };
    for (eng::Vec3 beyond : {eng::Vec3{-10, 0, 0}, {10, 0, 0}, {0, 6, 0}, {0, -6, 0}}) {
        away.set_position(beyond);
        take();
    }
    EXPECT_FALSE(warned()) << "beyond every edge of the picture";
    away.set_position({-9.3f, 0, 0}); // its right edge just inside the picture
    take();
    EXPECT_TRUE(warned());
}

TEST_F(Shot, TextOfAHugeSizeOrANegativeWidthIsDrawnWithinTheScreen) {
    auto& caption = eng::named("Caption").require<eng::UiText>();
    caption.font_size = 1e6f; // set by a script: a scene file cannot say so
    caption.width = -50;
    Picture p(take());
    ASSERT_TRUE(p.ok());
    int white = 0;
    for (int x = 0; x < 400; ++x)
        for (int y = 0; y < 160; ++y)
            white += p.at(x, y) == Pixel{255, 255, 255};
    EXPECT_GT(white, 100) << "letters as tall as the screen at most";
}

TEST_F(Shot, TextBetweenTheRenderedSizesIsDrawnWholeAtItsOwnSize) {
    auto& caption = eng::named("Caption").require<eng::UiText>();
    caption.text = "HIH";
    caption.font_size = 2;
    struct Ink {
        int width, height;
    };
    auto ink = [&] { // the caption's letters' extent, in pixels
        Picture p(take());
        int left = 400, right = -1, bottom = 160, top = -1;
        for (int x = 0; x < 400; ++x)
            for (int y = 90; y < 160; ++y)
                if (Pixel c = p.at(x, y); c.r > 128 && c.g > 128 && c.b > 128) {
                    left = std::min(left, x), right = std::max(right, x);
                    bottom = std::min(bottom, y), top = std::max(top, y);
                }
        return Ink{right - left + 1, top - bottom + 1};
    };
    const Ink base = ink();
    ASSERT_GT(base.height, 10);
    for (float k : {1.1f, 1.2f, 1.3f, 1.45f}) {
        caption.font_size = 2 * k;
        Ink at = ink();
        EXPECT_NEAR(at.width, base.width * k, base.width * 0.08f) << "size " << k;
        EXPECT_NEAR(at.height, base.height * k, base.height * 0.1f) << "size " << k;
    }
}

TEST_F(Shot, UnwritablePathIsReportedNotSkipped) {
    EXPECT_NE(shooter.write(e(), (dir / "no/such/dir/shot.png").string()), "");
}

// Sprites far larger than the screen: only what is on the screen is drawn, each texel where
// it would have been. The sprites have four coloured quarters that meet at the centre of
// the picture, at screen (200, 80).
class HugeSprite : public Shot {
  protected:
    void SetUp() override {
        Shot::SetUp();
        dir.write("sprites/quarters.svg",
                  R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">)"
                  R"(<rect width="50" height="50" fill="#ff0000"/>)"
                  R"(<rect x="50" width="50" height="50" fill="#00ff00"/>)"
                  R"(<rect y="50" width="50" height="50" fill="#0000ff"/>)"
                  R"(<rect x="50" y="50" width="50" height="50" fill="#ffff00"/></svg>)");
        // Two by two pixels: at the scales below, one pixel is wider than the picture.
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 32, SDL_PIXELFORMAT_RGBA32);
        auto* px = static_cast<Uint32*>(s->pixels);
        auto rgb = [&](Uint8 r, Uint8 g, Uint8 b) { return SDL_MapRGBA(s->format, r, g, b, 255); };
        px[0] = rgb(255, 0, 0), px[1] = rgb(0, 255, 0);
        px[s->pitch / 4] = rgb(0, 0, 255), px[s->pitch / 4 + 1] = rgb(255, 255, 0);
        IMG_SavePNG(s, (dir / "sprites/quarters_png.png").string().c_str());
        SDL_FreeSurface(s);
    }
    void place(const std::string& image, float scale_x, float scale_y, float turn) {
        eng::named("Square").require<eng::SpriteRenderer>().image = image;
        eng::GameObject& o = eng::named("Square");
        o.set_position({0, 0, 0});
        o.set_local_scale({scale_x, scale_y, 1});
        o.set_rotation({0, 0, turn});
        eng::named("Under").set_active(false);
        eng::named("Canvas").set_active(false);
        eng::named("Turned").set_active(false);
    }
};

struct Quarters {
    const char* image;
    float scale_x, scale_y, turn;
    // Seen at the top left, top right, bottom left and bottom right of the centre.
    Pixel tl, tr, bl, br;
};

const Pixel kYellow{255, 255, 0};

class HugeSprites : public HugeSprite, public ::testing::WithParamInterface<Quarters> {};

TEST_P(HugeSprites, DrawOnlyTheirVisiblePartInPlace) {
    const Quarters& q = GetParam();
    place(q.image, q.scale_x, q.scale_y, q.turn);
    Picture p(take());
    ASSERT_TRUE(p.ok());
    EXPECT_EQ(p.at(190, 90), q.tl);
    EXPECT_EQ(p.at(210, 90), q.tr);
    EXPECT_EQ(p.at(190, 70), q.bl);
    EXPECT_EQ(p.at(210, 70), q.br);
    // The quarters meet at the centre (give or take the rounding of a pixel).
    EXPECT_EQ(p.at(197, 83), q.tl);
    EXPECT_EQ(p.at(202, 83), q.tr);
    EXPECT_EQ(p.at(197, 77), q.bl);
    EXPECT_EQ(p.at(202, 77), q.br);
    EXPECT_EQ(p.at(10, 80), kBlack) << "nothing outside the picture";
}

INSTANTIATE_TEST_SUITE_P(Table, HugeSprites,
                         ::testing::Values(
                             // An SVG 400 units (6,400 pixels) wide; then 40 units wide (larger
                             // than the picture still) turned a quarter and mirrored.
                             Quarters{"quarters", 400, 400, 0, kRed, kGreen, kBlue, kYellow},
                             Quarters{"quarters", 40, 40, 90, kGreen, kYellow, kRed, kBlue},
                             Quarters{"quarters", -40, 40, 0, kGreen, kRed, kYellow, kBlue},
                             Quarters{"quarters", 40, -40, 180, kGreen, kRed, kYellow, kBlue},
                             // A PNG whose every pixel covers more than the screen.
                             Quarters{"quarters_png", 1e6, 1e6, 0, kRed, kGreen, kBlue, kYellow},
                             Quarters{"quarters_png", 1e6, 1e6, 90, kGreen, kYellow, kRed, kBlue},
                             Quarters{"quarters_png", -1e6, 1e6, 0, kGreen, kRed, kYellow, kBlue}),
                         [](const auto& info) {
                             const Quarters& q = info.param;
                             return test::identifier(
                                 std::string(q.image) + " " + test::number(q.scale_x) + " x " +
                                 test::number(q.scale_y) + " turned " + test::number(q.turn));
                         });

// Numbers each within a scene file's range whose product is far beyond any pixel: the frame
// is drawn, with no conversion of a float too large for an int. A sprite more than 2^28
// pixels across is left out, as its edges can no longer be placed.
struct FarCase {
    const char* name;
    const char* child; // the child's keys, under a parent scaled 1e6
    Pixel centre;
};

class FarAndVast : public Shot, public ::testing::WithParamInterface<FarCase> {};

TEST_P(FarAndVast, DrawsTheFrameWithEveryPixelInRange) {
    dir.write("scenes/0-shot.json", std::string(R"({"objects": [
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
         "camera": {"background": [0, 0, 1, 1]}},
        {"name": "Parent", "scale": [1e6, 1e6, 1], "children": [
          {"name": "Child", )") + GetParam().child +
                                        R"(, "sprite": {"image": "red"}}]}]})");
    e().load_scene_now(0);
    Picture p(take());
    ASSERT_TRUE(p.ok());
    EXPECT_EQ(p.at(200, 80), GetParam().centre);
    EXPECT_EQ(p.at(10, 80), kBlack) << "the bar";
}

INSTANTIATE_TEST_SUITE_P(
    Table, FarAndVast,
    ::testing::Values(FarCase{"FarRight", R"("position": [1e6, 0, 0])", kBlue},
                      FarCase{"FarBelow", R"("position": [0, -1e6, 0])", kBlue},
                      FarCase{"Vast", R"("scale": [1e6, 1e6, 1])", kBlue},
                      FarCase{"VastTurned", R"("rotation": [0, 0, 30], "scale": [1e6, 1e6, 1])",
                              kBlue},
                      FarCase{"LargeStillDrawn", R"("scale": [10, 10, 1])", kRed}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HugeSprite, APngTooLargeToDecodeIsRefusedWithAWarning) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 5000, 2, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 0, 0, 255));
    IMG_SavePNG(s, (dir / "sprites/wide.png").string().c_str());
    SDL_FreeSurface(s);
    place("wide", 0.01f, 100, 0);
    LogCapture log;
    Picture p(take());
    EXPECT_EQ(p.at(200, 80), kBlue);
    EXPECT_TRUE(log.contains(
        "[warning] sprite \"wide\" cannot be drawn: its PNG is 5000 x 2 pixels, more than 4096"));
}

} // namespace
} // namespace test
