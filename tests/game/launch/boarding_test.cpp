#include "../game_support.hpp"
#include "case_names.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/animator.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/ui.hpp"
#include "game/launch/drag.hpp"
#include "game/launch/drive_to_moon.hpp"

#include <array>
#include <functional>

namespace {

using game::DriveToMoon;

struct Point {
    float x, y;
};

// Where the arrow points for each astronaut, and where each astronaut stands.
constexpr std::array<Point, 4> kArrowAtAstronaut{
    {{3.61f, 0.05f}, {1.65f, -0.2f}, {-3.5f, -0.37f}, {-5.29f, -0.25f}}};
constexpr std::array<Point, 4> kAstronautPlace{
    {{3.61f, -1.8f}, {1.65f, -2.05f}, {-3.5f, -2.22f}, {-5.29f, -2.1f}}};
constexpr Point kArrowAtStairs{-0.52f, -1.7f};
constexpr Point kArrowAtShutDoor{-0.49f, 0.95f}, kArrowAtOpenDoor{-2.22f, 1.18f};
constexpr Point kArrowAtBtn1{-5.9f, 0.27f}, kArrowAtBtn2{5.98f, 0.27f}, kArrowAtPush{4.92f, -2.09f};
// A child touches a little below the arrow's tip, which bobs down to 0.65 below its point.
constexpr float kBelowArrow = 0.85f;

/// The boarding scene played through the pointer, at a test's frame rate.
class Boarding : public test::GameTest {
  protected:
    void enter() {
        start(3);
        step();
    }
    double now() const { return e().clock.since_start; }
    /// Runs frames until `done` holds; fails the test after `seconds`.
    void run_until(const std::function<bool()>& done, double seconds, const char* what) {
        const double end = now() + seconds;
        while (!done() && now() < end)
            step();
        ASSERT_TRUE(done()) << "still waiting for " << what;
    }
    eng::GameObject& arrow() const { return find("Arrow"); }
    bool arrow_shown() const { return arrow().require<eng::SpriteRenderer>().color.a == 1; }
    /// The arrow is shown at `p`, bobbing at most 0.2 below it.
    void expect_arrow_at(Point p) const {
        const eng::Vec3 a = arrow().position();
        EXPECT_TRUE(arrow_shown());
        EXPECT_FLOAT_EQ(a.x, p.x);
        EXPECT_GE(a.y, p.y - 0.2f - 1e-4f);
        EXPECT_LE(a.y, p.y + 1e-4f);
    }
    std::string below(Point p) const {
        return std::to_string(p.x) + " " + std::to_string(p.y - kBelowArrow);
    }
    /// Taps under the arrow's point, as a child following the arrow would.
    void tap_below(Point p) { play("tap " + below(p)); }
    eng::Vec3 door_scale() const { return find("RocketDoor").local_scale(); }
    eng::GameObject& astronaut(int n) const { return find("Astronuts-" + std::to_string(n)); }
    bool held_by_drag(int n) const { return astronaut(n).get<game::Drag>() != nullptr; }

    void open_door() {
        run_until([&] { return arrow_shown(); }, 1, "the arrow at the door");
        tap_below(kArrowAtShutDoor);
        run_until([&] { return held_by_drag(0); }, 1, "the first astronaut");
    }
    /// Carries astronaut `n` from under the arrow to under the stairs' arrow, and waits until
    /// it sits in the rocket.
    void board(int n) {
        const Point at = kArrowAtAstronaut[static_cast<std::size_t>(n)];
        play("down " + below(at) + "\nframes 1");
        expect_arrow_at(kArrowAtStairs);
        EXPECT_EQ(astronaut(n).require<eng::SpriteRenderer>().order, 50);
        play("drag " + below(at) + " " + below(kArrowAtStairs) + " 0.6");
        EXPECT_FALSE(held_by_drag(n)) << "dropped at the stairs";
        run_until([&] { return DriveToMoon::Counter == n + 1; }, 8, "the astronaut seated");
    }
    void close_door() {
        tap_below(kArrowAtOpenDoor);
        run_until([&] { return find("ControlBtns").active_self(); }, 1, "the control room");
    }
};

class BoardingPass : public Boarding, public ::testing::WithParamInterface<int> {
  protected:
    void SetUp() override { dt = 1.0f / static_cast<float>(GetParam()); }
};

TEST_P(BoardingPass, DoorCrewDoorSwitchesLaunchThenTheFlight) {
    test::LogCapture log;
    DriveToMoon::Counter = 3; // left over from an earlier pass
    enter();
    EXPECT_EQ(DriveToMoon::Counter, 0);
    EXPECT_EQ(object("ControlBtns")["active"], false);
    play("wait 0.45");
    EXPECT_FALSE(arrow_shown()) << "the arrow comes at 0.5 s";
    play("wait 0.1");
    expect_arrow_at(kArrowAtShutDoor);
    open_door();
    EXPECT_FLOAT_EQ(door_scale().x, -0.74f);

    for (int n = 0; n < 4; ++n) {
        SCOPED_TRACE("astronaut " + std::to_string(n));
        expect_arrow_at(kArrowAtAstronaut[static_cast<std::size_t>(n)]);
        ASSERT_TRUE(held_by_drag(n));
        board(n);
        const std::string seated = "Astro" + std::to_string(n);
        EXPECT_EQ(find(seated).require<eng::SpriteRenderer>().color.a, 1);
        EXPECT_FALSE(find("StairsS").require<eng::AudioSource>().is_playing());
        // The seat puts the helmet inside the cabin window.
        const eng::Rect window = find("Cabin").require<eng::SpriteRenderer>().world_bounds();
        const eng::Vec3 p = find(seated).position();
        EXPECT_GT(p.x, window.x);
        EXPECT_LT(p.x, window.x + window.w);
        EXPECT_GT(p.y, window.y);
        EXPECT_LT(p.y, window.y + window.h);
        EXPECT_EQ(cheers(), n + 1) << "each astronaut seated is cheered";
    }
    expect_arrow_at(kArrowAtOpenDoor);
    close_door();
    EXPECT_FLOAT_EQ(door_scale().x, 1);

    expect_arrow_at(kArrowAtBtn1);
    tap_below(kArrowAtBtn1);
    EXPECT_EQ(object("ControlBtns/Light1")["sprite"]["image"], "RocketControl/green");
    EXPECT_EQ(object("ControlBtns/Btn1")["image"]["sprite"], "RocketControl/on");
    expect_arrow_at(kArrowAtBtn2);
    tap_below(kArrowAtBtn2);
    EXPECT_EQ(object("ControlBtns/Light2")["sprite"]["image"], "RocketControl/green");
    expect_arrow_at(kArrowAtPush);
    tap_below(kArrowAtPush);
    const double pushed = now();
    EXPECT_FALSE(arrow_shown());
    EXPECT_EQ(object("Rocket/glowing-lyer")["animator"]["enabled"], true);
    EXPECT_EQ(object("P3")["animator"]["enabled"], true);

    // The lift-off comes 3 s after the push, and the next button 4 s later.
    run_until([&] { return find("Rocket").require<eng::Animator>().enabled(); }, 4, "lift-off");
    EXPECT_NEAR(now() - pushed, 3.0, 1.5 * dt);
    EXPECT_TRUE(find("Space Rocket").require<eng::AudioSource>().is_playing());
    EXPECT_EQ(object("DustStorm")["particles"]["playing"], true);
    auto usable = [&] { return find("NextBtn").require<eng::UiButton>().pressable(); };
    run_until(usable, 6, "the next button");
    // No sooner than 7 s after the push, then 20 fade steps of one frame each.
    EXPECT_GE(now() - pushed, 7.0 + 20 * 0.01);
    EXPECT_NEAR(now() - pushed, 7.0 + 20 * dt, 2.5 * dt);
    EXPECT_GT(find("Rocket").position().y, 9) << "the rocket has flown off";
    EXPECT_EQ(cheers(), 4) << "the launch is not cheered";
    play("press NextBtn\nuntil-scene 4 0.1");
    EXPECT_EQ(test::warnings_and_errors(log), std::vector<std::string>{});

    e().load_scene(3); // a second pass starts from the first astronaut again
    play("frames 2");
    EXPECT_EQ(DriveToMoon::Counter, 0);
}

INSTANTIATE_TEST_SUITE_P(FrameRates, BoardingPass, ::testing::Values(30, 60), test::fps_name);

TEST_F(Boarding, DoorOpensOnceAndClosesOnceOnlyOnATapOnIt) {
    enter();
    play("wait 0.3");
    tap_below(kArrowAtShutDoor); // too early
    play("wait 0.3");
    EXPECT_EQ(door_scale().x, 1);
    play("tap 2.5 0.3\nframes 2"); // beside the door
    EXPECT_EQ(door_scale().x, 1);
    tap_below(kArrowAtShutDoor);
    EXPECT_LT(door_scale().x, 1) << "swinging open";
    EXPECT_FALSE(find("DriveToMoon").require<DriveToMoon>().DoorClose)
        << "the tap that opens cannot also close";
    tap_below(kArrowAtOpenDoor); // during the swing
    play("wait 0.6");
    EXPECT_FLOAT_EQ(door_scale().x, -0.74f);
    tap_below(kArrowAtOpenDoor); // open, with astronauts still outside
    play("wait 0.6");
    EXPECT_FLOAT_EQ(door_scale().x, -0.74f);

    for (int n = 0; n < 4; ++n)
        board(n);
    play("tap 2.5 0.3\nwait 0.6"); // beside the door, with the crew aboard
    EXPECT_FLOAT_EQ(door_scale().x, -0.74f);
    EXPECT_TRUE(find("DriveToMoon").require<DriveToMoon>().DoorClose);
    close_door();
    tap_below(kArrowAtShutDoor); // shut once and for all
    play("wait 0.6");
    EXPECT_FLOAT_EQ(door_scale().x, 1);
}

TEST_F(Boarding, AstronautLetGoOutsideTheZoneGoesBackAndCanBeTakenAgain) {
    enter();
    open_door();
    const Point at = kArrowAtAstronaut[0];
    const Point stand = kAstronautPlace[0];
    play("drag " + below(at) + " 1.5 -1.5 0.4");
    EXPECT_TRUE(held_by_drag(0));
    EXPECT_EQ(astronaut(0).local_position(), (eng::Vec3{stand.x, stand.y, 0}));
    EXPECT_EQ(astronaut(0).require<eng::SpriteRenderer>().order, 15) << "its own order again";
    expect_arrow_at(at);
    board(0);
    EXPECT_EQ(DriveToMoon::Counter, 1);
}

TEST_F(Boarding, DropHappensOnTheFirstFrameInsideTheZoneNotOnItsEdge) {
    enter();
    open_door();
    const Point stand = kAstronautPlace[0];
    // Gripped at its pivot, the astronaut sits exactly under the finger.
    play("down " + std::to_string(stand.x) + " " + std::to_string(stand.y));
    play("move 0.7 -2.0"); // right of the zone's edge at x = 0.66
    EXPECT_TRUE(held_by_drag(0));
    play("move 0.62 -2.0"); // just inside
    EXPECT_FALSE(held_by_drag(0));
    EXPECT_EQ(astronaut(0).get<eng::Collider>(), nullptr);
    EXPECT_EQ(astronaut(0).local_position(), (eng::Vec3{0.12f, -2.79f, 0}));
    EXPECT_FALSE(arrow_shown());
    play("up 0.62 -2.0\nframes 2"); // lifting the finger changes nothing
    EXPECT_FALSE(arrow_shown());
    EXPECT_NE(astronaut(0).position().x, stand.x) << "it walks to the stairs, not back";

    // Every edge of the zone is outside it.
    struct Case {
        eng::Vec3 p;
        bool in;
    };
    for (Case c : {Case{{-1.72f, -2, 0}, false}, Case{{0.66f, -2, 0}, false},
                   Case{{0, -3.51f, 0}, false}, Case{{0, -1.05f, 0}, false},
                   Case{{-1.71f, -3.5f, 0}, true}, Case{{0.65f, -1.06f, 0}, true}})
        EXPECT_EQ(game::Drag::kDropZone.admits(c.p), c.in) << c.p.x << ", " << c.p.y;
}

TEST_F(Boarding, LaunchButtonsTakePressesOnlyInTurn) {
    enter();
    open_door();
    for (int n = 0; n < 4; ++n)
        board(n);
    close_door();
    auto lit = [&](const char* lamp) {
        return find(lamp).require<eng::SpriteRenderer>().image == "RocketControl/green";
    };
    tap_below(kArrowAtPush);
    tap_below(kArrowAtBtn2);
    EXPECT_FALSE(lit("Light2"));
    EXPECT_FALSE(find("glowing-lyer").require<eng::Animator>().enabled());
    tap_below(kArrowAtBtn1);
    EXPECT_TRUE(lit("Light1"));
    tap_below(kArrowAtPush); // before the second switch
    EXPECT_FALSE(find("glowing-lyer").require<eng::Animator>().enabled());
    tap_below(kArrowAtBtn2);
    EXPECT_TRUE(lit("Light2"));
    EXPECT_FALSE(find("Btn1").require<eng::UiButton>().enabled()) << "each switch works once";
    tap_below(kArrowAtPush);
    EXPECT_TRUE(find("glowing-lyer").require<eng::Animator>().enabled());
    EXPECT_FALSE(find("PushBtn").require<eng::UiButton>().enabled());
}

} // namespace
