/*
 * Checks the camera's arithmetic without drawing anything: where the picture sits on a screen of
 * another shape, how points convert between world, screen and viewport, and how unusable settings
 * are read. The camera tests set a screen size, create a camera at a given position and query it
 * directly, with no frame run. The last tests cover smooth_damp, a free function whose velocity
 * the caller keeps from one call to the next.
 */
#include "../case_names.hpp"
#include "../support.hpp"
#include "engine/render/camera.hpp"

#include <cmath>

using namespace eng;

namespace {

class CameraTest : public test::EngineTest {
  protected:
    Camera& camera_at(Vec3 p) {
        GameObject& o = e().create_object("Main Camera");
        o.tag = "MainCamera";
        o.set_position(p);
        return o.add<Camera>();
    }
};

// A screen size in pixels and the rectangle the picture should fill on it.
struct Screen {
    int w, h;
    Rect picture;
};

class Letterbox : public CameraTest, public ::testing::WithParamInterface<Screen> {};

TEST_P(Letterbox, PictureKeepsItsAspectCentredOnTheScreen) {
    e().set_screen_size(GetParam().w, GetParam().h);
    Rect r = camera_at({0, 0, -10}).screen_rect();
    EXPECT_NEAR(r.x, GetParam().picture.x, 0.01);
    EXPECT_NEAR(r.y, GetParam().picture.y, 0.01);
    EXPECT_NEAR(r.w, GetParam().picture.w, 0.01);
    EXPECT_NEAR(r.h, GetParam().picture.h, 0.01);
}

// The picture's aspect is 1700 / 960 = 85 / 48. On 1000 x 1000 the width limits it: the height is
// 1000 * 48 / 85 = 564.7, leaving bars of 217.6 above and below. On 2400 x 960 the height limits
// it: the width is 1700, leaving 350 on each side.
INSTANTIATE_TEST_SUITE_P(Screens, Letterbox,
                         ::testing::Values(Screen{1700, 960, {0, 0, 1700, 960}},
                                           Screen{1000, 1000, {0, 217.6471f, 1000, 564.7059f}},
                                           Screen{2400, 960, {350, 0, 1700, 960}}),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, hence the
                             // plain "x" between the numbers.
                             return std::to_string(info.param.w) + "x" +
                                    std::to_string(info.param.h);
                         });

TEST_F(CameraTest, ConversionsRoundTrip) {
    // This screen is narrower than the picture's aspect, so the conversions have to allow for bars
    // above and below.
    e().set_screen_size(1280, 800);
    Camera& cam = camera_at({3, -2, -10});
    // Points may lie outside the view: the second last has y 4.1, while the view ends at -2 + 5 =
    // 3.
    for (Vec3 p : {Vec3{0, 0, 0}, Vec3{3, -2, 0}, Vec3{-5.5f, 4.1f, 2}, Vec3{11, -7, 0}}) {
        Vec3 s = cam.world_to_screen(p);
        Vec3 back = cam.screen_to_world(s);
        EXPECT_NEAR(back.x, p.x, 1e-4);
        EXPECT_NEAR(back.y, p.y, 1e-4);
        EXPECT_NEAR(back.z, p.z, 1e-4);
        Vec3 v = cam.world_to_viewport(p);
        Vec3 again = cam.viewport_to_world(v);
        EXPECT_NEAR(again.x, p.x, 1e-4);
        EXPECT_NEAR(again.y, p.y, 1e-4);
    }
    Vec3 centre = cam.world_to_viewport({3, -2, 0});
    EXPECT_NEAR(centre.x, 0.5f, 1e-6);
    EXPECT_NEAR(centre.y, 0.5f, 1e-6);
    EXPECT_NEAR(centre.z, 10, 1e-6) << "depth in front of the camera";
    Vec3 corner = cam.viewport_to_world({1, 1, 10});
    // Half the view is 5 units high and 5 * 85 / 48 = 8.85 wide, so the top right corner is at
    // about (11.85, 3).
    EXPECT_NEAR(corner.x, 3 + 5 * 85.0f / 48.0f, 1e-4);
    EXPECT_NEAR(corner.y, 3, 1e-4);
}

TEST_F(CameraTest, ASizeOrAspectThatIsNoPositiveNumberIsReadAsTheSmallest) {
    e().set_screen_size(1280, 800);
    Camera& cam = camera_at({0, 0, -10});
    // NaN needs its own case because every ordered comparison with it is false, so a plain "less
    // than or equal to zero" test would let it through.
    for (float bad : {-5.0f, 0.0f, std::nanf("")}) {
        cam.orthographic_size = bad;
        cam.aspect = bad;
        Vec2 view = cam.view_size();
        EXPECT_GT(view.x, 0);
        EXPECT_GT(view.y, 0);
        Vec3 s = cam.world_to_screen({1, 1, 0});
        EXPECT_TRUE(std::isfinite(s.x) && std::isfinite(s.y)) << bad;
        Rect r = cam.screen_rect();
        EXPECT_TRUE(r.w > 0 && r.h > 0 && r.w <= 1280 && r.h <= 800) << bad;
    }
}

TEST(SmoothDamp, ZeroSmoothingTimeArrivesInTheSameFrame) {
    Vec3 velocity{};
    Vec3 out = smooth_damp({0, 0, -10}, {4, -3, -10}, velocity, 0, 1 / 60.0f);
    EXPECT_NEAR(out.x, 4, 1e-3);
    EXPECT_NEAR(out.y, -3, 1e-3);
    EXPECT_EQ(out.z, -10);
}

TEST(SmoothDamp, LongerSmoothingApproachesWithoutOvershoot) {
    Vec3 velocity{}, p{0, 0, 0};
    float last = 0;
    for (int i = 0; i < 120; ++i) {
        // The velocity is carried over between calls, so each step continues the movement of the
        // one before.
        p = smooth_damp(p, {10, 0, 0}, velocity, 0.3f, 1 / 60.0f);
        EXPECT_GE(p.x, last);
        EXPECT_LE(p.x, 10.0f);
        last = p.x;
    }
    // 120 steps of 1/60 s make 2 s, more than six times the smoothing time, so hardly any distance
    // is left.
    EXPECT_NEAR(p.x, 10, 0.05);
}

} // namespace
