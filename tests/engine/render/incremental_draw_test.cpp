#include "render_scene.hpp"

#include "engine/backend/sdl_video.hpp"
#include "engine/core/script_engine.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/ui.hpp"

#include <SDL.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>

namespace test {
namespace {

enum class Kind { software, software_window, opengl };

/// A renderer of one kind and what it draws into: a surface for the software renderer (of
/// the layout of a window's picture on X11), an offscreen window for the software renderer
/// drawing into the window's own pixels, and for OpenGL.
class Target {
  public:
    Target(Kind kind, int w, int h) {
        if (kind == Kind::opengl) {
            window_ = SDL_CreateWindow("draw", 0, 0, w, h, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
            if (window_) sdl = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
        } else if (kind == Kind::software_window) {
            window_ = SDL_CreateWindow("draw", 0, 0, w, h, SDL_WINDOW_HIDDEN);
            if (window_) sdl = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        } else {
            surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888);
            if (surface_) sdl = SDL_CreateSoftwareRenderer(surface_);
        }
    }
    ~Target() {
        renderer.reset();
        if (sdl) SDL_DestroyRenderer(sdl);
        if (window_) SDL_DestroyWindow(window_);
        if (surface_) SDL_FreeSurface(surface_);
    }
    Target(const Target&) = delete;
    Target& operator=(const Target&) = delete;

    /// The pixels drawn so far.
    std::vector<Uint32> pixels() const {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(sdl, &w, &h);
        std::vector<Uint32> out(static_cast<std::size_t>(w) * h);
        SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_ARGB8888, out.data(), w * 4);
        return out;
    }
    /// What a window draws into after a present: anything at all.
    void scribble() {
        SDL_SetRenderDrawColor(sdl, 90, 0, 90, 255);
        SDL_RenderClear(sdl);
    }

    SDL_Renderer* sdl = nullptr;
    std::optional<eng::Renderer> renderer;

  private:
    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr;
};

/// The first pixel where two pictures of a width of 400 differ, or -1, -1.
SDL_Point first_difference(const std::vector<Uint32>& a, const std::vector<Uint32>& b) {
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
        if (a[i] != b[i]) return {static_cast<int>(i % 400), static_cast<int>(i / 400)};
    return {-1, -1};
}

// A 400 x 160 screen as in the shot tests (16 px a unit), with art whose every pixel tells
// where in the image it came from, so a copy sampled a texel off shows.
class IncrementalDraw : public RenderScene, public ::testing::WithParamInterface<Kind> {
  protected:
    void SetUp() override {
        sprite_file("yellow", 100, 100, "#ffff00");
        sprite_file("green", 100, 100, "#00ff00");
        dir.write("sprites/stripes.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="100px"
            height="100px" viewBox="0 0 100 100"><rect width="100" height="100" fill="#f00"/>
            <rect x="10" width="13" height="100" fill="#0f0"/><rect x="37" width="9" height="100"
            fill="#00f"/><rect y="20" width="100" height="11" fill="#fff" fill-opacity="0.5"/>
            <rect x="70" y="60" width="30" height="40" fill="#0ff"/></svg>)");
        dir.write("sprites/dim.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="10px"
            height="10px" viewBox="0 0 10 10"><rect width="10" height="10" fill="#000"
            fill-opacity="0.6"/></svg>)");
        // An opaque panel but for its rounded corners: it hides what is under its middle.
        dir.write("sprites/panel.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="300px"
            height="200px" viewBox="0 0 300 200"><rect width="300" height="200" rx="40"
            fill="#eef"/><rect x="30" y="30" width="240" height="20" fill="#346"/></svg>)");
        e().set_screen_size(400, 160);
        dir.write("scenes/0-draw.json", R"({"objects": [
            {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
             "camera": {"background": [0.1, 0.1, 0.3, 1]}},
            {"name": "Mover", "position": [-4.3, 0.2, 0], "scale": [1.7, 1.3, 1],
             "sprite": {"image": "stripes"}},
            {"name": "Other", "position": [-3.6, -0.5, 0], "sprite": {"image": "yellow", "order": 2}},
            {"name": "Late", "active": false, "position": [2, 2, 0], "sprite": {"image": "green"}},
            {"name": "Canvas", "canvas": {}, "children": [
                {"name": "Caption", "position": [0, 3.5, 0], "text": {"text": "HI", "size": 1}},
                {"name": "Dialog", "active": false, "children": [
                    {"name": "Dim", "image": {"sprite": "dim", "size": [40, 40]}},
                    {"name": "Panel", "image": {"sprite": "panel", "size": [6, 4]}}]}]}
        ]})");
        e().load_scene_now(0);
    }
    eng::GameObject& object(const char* name) { return eng::named(name); }
    eng::SpriteRenderer& sprite(const char* name) {
        return object(name).require<eng::SpriteRenderer>();
    }
    void move(const char* name, float dx, float dy) {
        eng::Vec3 p = object(name).position();
        object(name).set_position({p.x + dx, p.y + dy, p.z});
    }
};

// Drawn by the software renderer, into a picture and into a window, and by OpenGL (where the
// machine has it without a display).
TEST_P(IncrementalDraw, EveryFrameIsThePictureAWholeRedrawGives) {
    const Kind kind = GetParam();
    const bool gl = kind == Kind::opengl;
#ifdef __SANITIZE_ADDRESS__
    // Mesa's driver leaves allocations behind when it is unloaded at exit, which the leak
    // checker reports against this test; the plain build runs it.
    if (gl) GTEST_SKIP() << "OpenGL is left to the build without the address sanitizer";
#endif
    // SDL's offscreen driver loads EGL, and Mesa with it, for every window; a software window
    // needs none of it, and Mesa leaves allocations behind when it is unloaded.
    if (kind == Kind::software_window) setenv("SDL_VIDEO_EGL_DRIVER", "none", 1);
    const char* const drivers[] = {"offscreen", "dummy"};
    eng::SdlVideo video(drivers, 2);
    Target kept(kind, 400, 160), whole(kind, 400, 160);
    if (gl && !(kept.sdl && whole.sdl)) GTEST_SKIP() << "no OpenGL here: " << SDL_GetError();
    ASSERT_TRUE(kept.sdl && whole.sdl);
    kept.renderer.emplace(kept.sdl, e().assets());
    whole.renderer.emplace(whole.sdl, e().assets());
    std::vector<Uint32> shown;

    struct Change {
        const char* what;
        std::function<void()> apply;
        bool drawn; // whether the picture changed
    };
    const std::vector<Change> changes = {
        {"the first frame", [] {}, true},
        {"nothing", [] {}, false},
        {"a sprite moves a little", [&] { move("Mover", 0.3f, 0.1f); }, true},
        {"it turns",
         [&] {
             object("Mover").set_rotation({0, 0, 30});
         },
         true},
        {"another appears", [&] { object("Late").set_active(true); }, true},
        {"one goes under another",
         [&] {
             sprite("Other").order = -5;
             object("Mover").set_rotation({0, 0, 0});
         },
         true},
        {"it fades", [&] { sprite("Mover").color.a = 0.5f; }, true},
        {"its image changes", [&] { sprite("Mover").image = "green"; }, true},
        {"the other goes", [&] { object("Late").set_active(false); }, true},
        {"the caption changes", [&] { object("Caption").require<eng::UiText>().text = "HELLO"; },
         true},
        {"the camera moves", [&] { move("Main Camera", 0.7f, 0.2f); }, true},
        {"a small change after a whole one", [&] { move("Other", 0.1f, 0); }, true},
        {"the dialog opens", [&] { object("Dialog").set_active(true); }, true},
        {"a sprite goes under the panel",
         [&] {
             sprite("Mover").color.a = 1;
             object("Mover").set_position({0.4f, 0, 0});
             object("Mover").set_local_scale({1, 1, 1});
         },
         true},
        {"it moves about where nothing shows it", [&] { move("Mover", -0.3f, 0.2f); }, false},
        {"it comes out from under it", [&] { move("Mover", 0, 1.5f); }, true},
        {"the dialog closes", [&] { object("Dialog").set_active(false); }, true},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        change.apply();
        step();
        // A window shows what it last presented; what OpenGL or a picture apart from the
        // window draws into starts as anything at all. The software renderer's window keeps
        // its pixels: what it draws into is the picture shown.
        if (kind != Kind::software_window) kept.scribble();
        const bool drawn = kept.renderer->draw_changes(e());
        if (drawn) shown = kept.pixels();
        whole.renderer->draw(e());
        EXPECT_EQ(drawn, change.drawn);
        SDL_Point at = first_difference(shown, whole.pixels());
        EXPECT_EQ(at.x, -1) << "first differs at " << at.x << ", " << at.y;
    }
}

// A window's software renderer keeps its opaque images in the window's own layout, so that
// copying one is a copy of memory: what it draws is what a picture of that layout shows.
TEST_F(IncrementalDraw, ASoftwareWindowDrawsWhatAPictureOfItsLayoutShows) {
    setenv("SDL_VIDEO_EGL_DRIVER", "none", 1);
    const char* const drivers[] = {"offscreen", "dummy"};
    eng::SdlVideo video(drivers, 2);
    Target window(Kind::software_window, 400, 160), picture(Kind::software, 400, 160);
    ASSERT_TRUE(window.sdl && picture.sdl);
    window.renderer.emplace(window.sdl, e().assets());
    picture.renderer.emplace(picture.sdl, e().assets());
    const std::vector<std::pair<const char*, std::function<void()>>> frames = {
        {"the first frame", [] {}},
        {"a sprite moves", [&] { move("Mover", 0.3f, 0.1f); }},
        {"it fades", [&] { sprite("Mover").color.a = 0.5f; }},
        {"it turns, unfaded",
         [&] {
             sprite("Mover").color.a = 1;
             object("Mover").set_rotation({0, 0, 30});
         }},
        {"the dialog opens", [&] { object("Dialog").set_active(true); }},
    };
    for (const auto& [what, change] : frames) {
        SCOPED_TRACE(what);
        change();
        step();
        window.renderer->draw(e());
        picture.renderer->draw(e());
        SDL_Point at = first_difference(window.pixels(), picture.pixels());
        EXPECT_EQ(at.x, -1) << "first differs at " << at.x << ", " << at.y;
    }
}

INSTANTIATE_TEST_SUITE_P(Renderers, IncrementalDraw,
                         ::testing::Values(Kind::software, Kind::software_window, Kind::opengl),
                         [](const auto& info) {
                             return info.param == Kind::opengl            ? "OpenGL"
                                    : info.param == Kind::software_window ? "SoftwareWindow"
                                                                          : "Software";
                         });

} // namespace
} // namespace test
