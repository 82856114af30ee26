/*
 * Checks where UI elements lie, in view units, in screen pixels and in the world, and which point
 * a press on an object is said to come from. The rectangles are given by their centre and size.
 * One small scene serves all the tests: a button nested in a scaled panel, a sprite outside the
 * canvas and an object with no picture at all, and the tests move the camera, the screen size or a
 * pivot around it.
 */
#include "render_scene.hpp"

#include "engine/core/script_engine.hpp"
#include "engine/render/press_point.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/ui.hpp"
#include "engine/render/ui_layout.hpp"

namespace test {
namespace {

class UiLayout : public RenderScene {
  protected:
    void SetUp() override {
        sprite_file("rock", 100, 100);
        // Panel at (2, 1), scaled 2: its child at (1, 0.5) sits at (4, 2) in view units.
        load(R"([{"name": "Canvas", "position": [30, 30, 0], "canvas": {}, "children": [
                   {"name": "Panel", "position": [2, 1, 0], "scale": [2, 2, 1], "children": [
                      {"name": "Knob", "position": [1, 0.5, 0], "button": {"size": [1, 0.5]}}]}]},
                 {"name": "Rock", "position": [3, -1, 0], "sprite": {"image": "rock", "size": [2, 4]}},
                 {"name": "Mark", "position": [-6, 2, 0]}])");
    }
};

// Knob's x is 2 + 2 * 1 = 4 and its y is 1 + 2 * 0.5 = 2, while its size of 1 x 0.5 doubles to 2 x
// 1. The canvas's own position of (30, 30) adds nothing. Rock lies outside the canvas, so it has
// no view rectangle.
TEST_F(UiLayout, NestedElementsAreOffsetAndScaledByTheirParents) {
    auto r = eng::ui_view_rect(eng::named("Knob"));
    ASSERT_TRUE(r);
    EXPECT_FLOAT_EQ(r->x, 4);
    EXPECT_FLOAT_EQ(r->y, 2);
    EXPECT_FLOAT_EQ(r->w, 2);
    EXPECT_FLOAT_EQ(r->h, 1);
    EXPECT_FALSE(eng::ui_view_rect(eng::named("Rock")));
}

TEST_F(UiLayout, ViewScreenAndWorldRectsAgreeWhereverTheCameraIsAndWhateverTheScreen) {
    struct Case {
        int w, h;
        eng::Vec3 camera;
    };
    // A wide, a square and a very wide screen, each with the camera somewhere else, so that an
    // offset or a scale left out of one conversion shows up.
    for (const Case& c : {Case{1700, 960, {0, 0, -10}}, Case{800, 800, {12, -3, -10}},
                          Case{2400, 900, {-5, 40, -10}}}) {
        SCOPED_TRACE(c.w);
        e().set_screen_size(c.w, c.h);
        eng::named("Main Camera").set_position(c.camera);
        eng::Rect picture = eng::picture_rect(e());
        for (eng::Vec2 v : {eng::Vec2{0, 0}, eng::Vec2{-8.8f, 4.9f}, eng::Vec2{3.25f, -1.5f}}) {
            eng::Vec2 back = eng::screen_to_view(picture, eng::view_to_screen(picture, v));
            EXPECT_NEAR(back.x, v.x, 1e-4);
            EXPECT_NEAR(back.y, v.y, 1e-4);
        }
        auto world = eng::ui_world_rect(eng::named("Knob"));
        auto screen = eng::ui_screen_rect(eng::named("Knob"));
        ASSERT_TRUE(world && screen);
        // The same centre reached by two ways: from the world through the camera, and straight
        // from the layout.
        eng::Vec3 via_camera = eng::Camera::main()->world_to_screen({world->x, world->y, 0});
        EXPECT_NEAR(via_camera.x, screen->x, 1e-2);
        EXPECT_NEAR(via_camera.y, screen->y, 1e-2);
        // The canvas follows the camera: Knob stays 4 units to the right of it, so with the camera
        // at x = 12 it is at 16 in the world.
        EXPECT_NEAR(world->x, c.camera.x + 4, 1e-4);
        // The picture is 10 units high, so one pixel is 10 / picture.h units.
        EXPECT_NEAR(world->w / screen->w, 10 / picture.h, 1e-5);
    }
}

TEST_F(UiLayout, ImageWithAPivotLiesAroundThatPointFlippedAndTurnedWithItsObject) {
    struct Case {
        eng::Vec3 scale, rotation;
        eng::Vec2 centre;
    };
    // A 4 x 0.5 bar held at its left end, at (2, 1) of the view.
    eng::GameObject& bar = e().create_object("Bar", e().find("Canvas"));
    bar.set_local_position({2, 1, 0});
    auto& image = bar.add<eng::UiImage>();
    image.size = eng::Vec2{4, 0.5f};
    image.pivot = {0, 0.5f};
    // The bar's centre is 2 units from the held end. Unturned that gives (2 + 2, 1) = (4, 1),
    // flipped (2 - 2, 1) = (0, 1), and turned by 90 degrees (2, 1 + 2) = (2, 3).
    for (const Case& c : {Case{{1, 1, 1}, {}, {4, 1}}, Case{{-1, 1, 1}, {}, {0, 1}},
                          Case{{1, 1, 1}, {0, 0, 90}, {2, 3}}}) {
        SCOPED_TRACE(c.centre.x);
        bar.set_local_scale(c.scale);
        bar.set_local_rotation(c.rotation);
        auto r = eng::ui_view_rect(bar);
        ASSERT_TRUE(r);
        EXPECT_NEAR(r->x, c.centre.x, 1e-5);
        EXPECT_NEAR(r->y, c.centre.y, 1e-5);
        // The width is that of the bar before it is turned, and a flip does not make it negative.
        EXPECT_FLOAT_EQ(r->w, 4);
    }
}

TEST_F(UiLayout, PressPointIsTheUiCentreElseTheSpriteCentreElseThePosition) {
    eng::named("Main Camera").set_position({10, 0, -10});
    // Knob moves with the camera, 4 + 10 = 14, while Rock and Mark stay where they are in the
    // world.
    EXPECT_EQ(eng::press_point(eng::named("Knob")), (eng::Vec3{14, 2, 0}));
    EXPECT_EQ(eng::press_point(eng::named("Rock")), (eng::Vec3{3, -1, 0}));
    eng::named("Rock").require<eng::SpriteRenderer>().pivot = {0, 0};
    // With the pivot at a corner, Rock's position (3, -1) is that corner, and half its size of 2 x
    // 4 leads to the centre: (3 + 1, -1 + 2) = (4, 1).
    EXPECT_EQ(eng::press_point(eng::named("Rock")), (eng::Vec3{4, 1, 0}));
    EXPECT_EQ(eng::press_point(eng::named("Mark")), (eng::Vec3{-6, 2, 0}));
}

} // namespace
} // namespace test
