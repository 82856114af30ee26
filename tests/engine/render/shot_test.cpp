#include "render_scene.hpp"

#include "engine/backend/offscreen_shot.hpp"
#include "engine/render/ui.hpp"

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
            {"name": "Ghost", "sprite": {"image": "missing"}},
            {"name": "Under", "position": [4, 0, 0], "sprite": {"image": "yellow", "order": 99}},
            {"name": "Canvas", "canvas": {}, "children": [
                {"name": "Over", "position": [4, 0, 0], "image": {"sprite": "green", "size": [0.5, 0.5]}},
                {"name": "Caption", "position": [0, 3.5, 0], "text": {"text": "HI", "size": 1}}]}
        ]})");
        e().load_scene_now(0);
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

TEST_F(Shot, SpriteThatCannotBeLoadedWarnsOnceAndDrawsNothing) {
    LogCapture log;
    take();
    take();
    int warnings = 0;
    for (const std::string& line : log.lines())
        warnings += line.find("[warning] sprite \"missing\"") != std::string::npos;
    EXPECT_EQ(warnings, 1);
}

TEST_F(Shot, UnwritablePathIsReportedNotSkipped) {
    EXPECT_NE(shooter.write(e(), (dir / "no/such/dir/shot.png").string()), "");
}

} // namespace
} // namespace test
