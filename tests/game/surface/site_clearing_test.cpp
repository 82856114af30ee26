// The site-clearing scene played through its buttons, as a child would: the curtain, both
// rock phases, the automatic drives, the crane's pick-up and the next button.
#include "../game_support.hpp"
#include "case_names.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/press_point.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/ui.hpp"
#include "game/shell/follow/smooth_follow.hpp"
#include "game/surface/construction.hpp"
#include "game/surface/machine_controle.hpp"

#include <functional>

namespace {

using game::Construction;

// Plays the scene through its on-screen controls. A test calls enter_site first and controls_up
// second, because the drive buttons stay dead under the curtain; the rock and crane helpers build
// on that state. The int parameter is a frame rate, read only by the TEST_P below, which turns it
// into dt.
class SiteClearing : public test::GameTest, public ::testing::WithParamInterface<int> {
  protected:
    /// Through the menu, so the ad service exists as it does in a real run.
    void enter_site() {
        given_prefs("PolicyOff=100\nConsentSet=1\n");
        start(1);
        // The interstitial has to report itself loaded before the menu is left, since controls_up
        // later expects an ad to close.
        play("until-log HandleInterstitialLoaded 5");
        e().load_scene(6);
        step(2);
        ASSERT_EQ(e().scene_index(), 6);
    }
    /// Steps until `done` holds; fails the test after `seconds` of game time.
    void until(const std::function<bool()>& done, float seconds, const char* what) {
        // The time limit becomes a number of frames: 5 seconds at dt = 1/60 is about 300 steps.
        // The condition is tested before each step, so one that already holds costs no frame, and
        // once more after the loop, so one met on the last step still counts. A failed ASSERT
        // leaves only this helper, not the test that called it.
        for (int i = 0; i < static_cast<int>(seconds / dt) && !done(); ++i)
            step();
        ASSERT_TRUE(done()) << "timed out waiting for " << what;
    }
    // Both halves are needed: the button must be interactable and its event trigger enabled.
    bool usable(const std::string& button) const {
        eng::GameObject& b = find(button);
        return b.require<eng::UiButton>().interactable && b.require<eng::EventTrigger>().enabled();
    }
    /// Shown, but drawn with the button's dimming tint because it cannot be pressed.
    bool drawn_dimmed(const std::string& button) const {
        eng::GameObject& b = find(button);
        const auto& tint = b.require<eng::UiButton>().disabled_tint;
        // The image's own alpha stays 1 here; the dimming comes from the separate disabled tint.
        // That tint is optional, so it is tested before its alpha is read.
        return b.require<eng::UiImage>().color.a == 1 && !b.require<eng::UiButton>().interactable &&
               tint && tint->a < 1;
    }
    // Waits for the curtain, closes the ad, then waits for the drive buttons. The order matters,
    // as the ad only appears once the curtain is gone.
    void controls_up() {
        until([&] { return find("Fill").active_self() == false; }, 5, "the curtain");
        // The full-screen ad comes up with the curtain: the player closes it.
        step(2);
        ASSERT_TRUE(e().find("AdClose")) << "the curtain asks for the ad";
        play("press AdClose");
        until([&] { return usable("RightBtn"); }, 5, "the drive buttons");
    }
    /// Drives up to the current rock and zaps it, as often as it takes.
    void clear_rock() {
        // RockCounter is the number of the rock whose turn it is, so a hit shows as a step from,
        // say, 4 to 5. The loop stops at the first change; eight tries allow about ten seconds of
        // driving and firing. Asking for exactly before + 1 also catches one shot counting twice.
        const int before = Construction::RockCounter;
        for (int tries = 0; tries < 8 && Construction::RockCounter == before; ++tries)
            play("hold RightBtn 1\npress LaserBtn\nwait 0.3");
        ASSERT_EQ(Construction::RockCounter, before + 1) << "rock " << before << " was not hit";
    }
    // Both ends are included, and the counter must equal first on entry: clear_phase(1, 9) starts
    // at 1 and leaves 10.
    void clear_phase(int first, int last) {
        for (int n = first; n <= last; ++n) {
            ASSERT_EQ(Construction::RockCounter, n);
            clear_rock();
        }
    }
    bool ufo_steerable() const { return find("UfoControls").active_in_hierarchy(); }
    int stones_left() const { return find("Stones").child_count(); }
    /// Low over the ground to the far right, then back to the container, until none is left.
    void lift_all_stones() {
        until([&] { return ufo_steerable(); }, 20, "the crane's controls");
        // The leftward hold is longer than the rightward one, 7 seconds against 4.5, to bring the
        // load back to the container. The wait that follows gives the last stones time to go.
        play("hold UfoDown 1.5\nhold UfoRight 4.5\nwait 1\nhold UfoLeft 7");
        until([&] { return stones_left() == 0; }, 20, "the last stone in the container");
    }
    // Viewport coordinates are fractions of the view, so the expected anchor does not depend on
    // the window's size.
    eng::Vec3 rover_on_screen() const {
        return eng::Camera::main()->world_to_viewport(find("Machine").position());
    }
    eng::GameObject& camera() const { return find("Main Camera"); }
    unsigned burst_sounds() const { return find("Blast").require<eng::AudioSource>().play_count(); }
    /// Puts a finger down on a button and keeps it there.
    void finger_down(const std::string& button) {
        // The press point is dereferenced unchecked, so the button must have one when this is
        // called. The finger stays down through all later steps until finger_up.
        eng::Vec3 at = *eng::press_point(find(button));
        play("down " + std::to_string(at.x) + " " + std::to_string(at.y));
    }
    void finger_up() { play("up 0 0"); }
};

TEST_P(SiteClearing, TwentyRocksAndSixtyPiecesFromTheCurtainToTheDrilling) {
    dt = 1.0f / static_cast<float>(GetParam());
    test::LogCapture log;
    enter_site();
    EXPECT_EQ(Construction::RockCounter, 1);
    controls_up();
    clear_phase(1, 9);
    EXPECT_EQ(cheers(), 0) << "a rock is not cheered, a phase is";
    clear_rock();
    // Rock 10: the rover drives off by itself and the drive buttons stay dead.
    EXPECT_TRUE(Construction::ButtonHandler);
    EXPECT_EQ(cheers(), 1);
    step(3);
    for (const char* b : {"RightBtn", "LeftBtn", "LaserBtn"}) {
        EXPECT_FALSE(usable(b)) << b;
        EXPECT_TRUE(drawn_dimmed(b)) << b << " shows that it is dead";
    }
    EXPECT_FALSE(camera().require<game::SmoothFollow2D>().enabled()) << "no follow while away";
    until([&] { return usable("RightBtn"); }, 20, "the second phase");
    EXPECT_FALSE(Construction::ButtonHandler);
    for (const char* b : {"RightBtn", "LeftBtn", "LaserBtn"})
        EXPECT_FALSE(drawn_dimmed(b)) << b << " is bright again";
    EXPECT_TRUE(camera().require<game::SmoothFollow2D>().enabled());
    clear_phase(11, 19);
    clear_rock();
    EXPECT_EQ(Construction::RockCounter, 21);
    EXPECT_EQ(cheers(), 2);
    step(3);
    for (const char* b : {"RightBtn", "LeftBtn", "LaserBtn"}) {
        EXPECT_FALSE(usable(b)) << b;
        EXPECT_EQ(find(b).require<eng::UiImage>().color.a, 0) << b << " is hidden";
    }
    play("hold RightBtn 0.5\npress LaserBtn");
    EXPECT_EQ(find("Machine").require<game::MachineControle>().ForBrack, 1)
        << "the pedals no longer answer";
    for (int n = 1; n <= 20; ++n)
        EXPECT_EQ(count_named("Rock" + std::to_string(n)), 0) << n;
    EXPECT_EQ(burst_sounds(), 20u) << "every rock bursts with a bang";

    lift_all_stones();
    EXPECT_FALSE(find("UfoMachine").get<eng::RigidBody>()) << "the crane is no longer driven";
    EXPECT_EQ(cheers(), 3) << "the lift is cheered";
    until([&] { return find("NextBtn").require<eng::UiButton>().interactable; }, 10, "next");
    EXPECT_EQ(cheers(), 4) << "and the next button's coming";
    EXPECT_TRUE(log.contains("[info] NextBtn"));
    EXPECT_TRUE(Construction::MyCamera);
    EXPECT_TRUE(Construction::ButtonHandler);
    EXPECT_EQ(Construction::RockCounter, 21);
    play("press NextBtn\nuntil-scene 7 1");
    for (const std::string& line : log.lines())
        EXPECT_EQ(line.rfind("[info]", 0), 0u) << line;
}

INSTANTIATE_TEST_SUITE_P(FrameRates, SiteClearing, ::testing::Values(30, 60), test::fps_name);

// Shares the helpers but runs without a parameter: TEST_F supplies none, so GetParam must not be
// called in these tests. They leave dt at the base fixture's value.
class SiteClearingAt60 : public SiteClearing {};

TEST_F(SiteClearingAt60, RockHitOutOfItsTurnIsIgnored) {
    enter_site();
    controls_up();
    // Rocks 1 and 2 change places: rock 2 is the first the rover meets.
    eng::GameObject& one = find("Rock1");
    eng::GameObject& two = find("Rock2");
    // Saved before rock 1 moves, otherwise both rocks would end up in the same place. From here on
    // first is where rock 2 stands.
    eng::Vec3 first = one.local_position();
    one.set_local_position(two.local_position());
    two.set_local_position(first);
    play("hold RightBtn 2.5\npress LaserBtn\nwait 0.5\npress LaserBtn\nwait 0.5");
    // Proves that the rover got within 2.2 of rock 2, so the unchanged counter comes from the turn
    // order and not from shots fired too far away.
    EXPECT_GT(find("Machine").local_position().x, first.x - 2.2f) << "up against rock 2";
    EXPECT_EQ(Construction::RockCounter, 1);
    ASSERT_EQ(count_named("Rock2"), 1);
    EXPECT_TRUE(find("Rock2").require<eng::Collider>().enabled()) << "it keeps its collider";
    EXPECT_FLOAT_EQ(find("Rock2Piece1").require<eng::SpriteRenderer>().color.a, 0);
    EXPECT_EQ(burst_sounds(), 0u);
}

TEST_F(SiteClearingAt60, CameraKeepsTheRoverOnItsAnchorUntilTheCameraStopHoldsIt) {
    enter_site();
    controls_up();
    // Driving right: pinned to (0.38, 0.34452) of the view in every frame.
    finger_down("RightBtn");
    for (int i = 0; i < 40; ++i) {
        step();
        eng::Vec3 at = rover_on_screen();
        EXPECT_NEAR(at.x, 0.38f, 1e-3f);
        EXPECT_NEAR(at.y, 0.34452f, 1e-3f);
    }
    // Without this the anchor checks would also pass for a rover that never left its place.
    EXPECT_GT(find("Machine").position().x, -6.7f) << "it moved";
    finger_up();
    play("wait 1");
    // Backing into the zone at the left end: the camera stops where the rover went in.
    finger_down("LeftBtn");
    play("wait 3");
    EXPECT_FALSE(camera().require<game::SmoothFollow2D>().enabled());
    // Sampled while LeftBtn is still held, so the comparison half a second later covers a rover
    // under its reverse pedal.
    float held = camera().position().x;
    play("wait 0.5");
    EXPECT_FLOAT_EQ(camera().position().x, held);
    // The rover has slipped left of its 0.38 anchor, which shows that it moved on while the camera
    // stood still.
    EXPECT_LT(rover_on_screen().x, 0.36f);
    finger_up();
    play("hold RightBtn 3");
    EXPECT_TRUE(camera().require<game::SmoothFollow2D>().enabled()) << "out of the zone";
    EXPECT_NEAR(rover_on_screen().x, 0.38f, 1e-3f);
}

TEST_F(SiteClearingAt60, ArrowKeysDriveAndSpaceFiresThroughTheDriveButtons) {
    enter_site();
    game::MachineControle& rover = find("Machine").require<game::MachineControle>();
    // The extra step after the release gives the game a frame in which to see the key go up before
    // anything is checked.
    auto hold_key = [&](eng::Key key, float seconds) {
        e().input.key_pressed(key);
        run_for(seconds);
        e().input.key_released(key);
        step();
    };
    hold_key(eng::Key::right, 0.5f);
    EXPECT_EQ(rover.dir, 0) << "no keys while the buttons are off under the curtain";
    controls_up();

    const float start_x = find("Machine").position().x;
    e().input.key_pressed(eng::Key::right);
    run_for(1);
    EXPECT_EQ(rover.dir, -1);
    EXPECT_EQ(rover.ForBrack, 0);
    EXPECT_GT(find("Machine").position().x, start_x + 0.2f) << "forward, to the right";
    e().input.key_released(eng::Key::right);
    step();
    EXPECT_EQ(rover.ForBrack, 1) << "letting go brakes, as the button's release does";

    // The reverse pedal first has to undo the forward speed.
    e().input.key_pressed(eng::Key::left);
    // By the motor rule, forward speed is at most 400 and the pedal changes it by 500 a second on
    // level ground, so undoing it takes up to 0.8 seconds. Two seconds leave time to roll
    // backwards as well.
    run_for(2);
    EXPECT_EQ(rover.dir, 1);
    EXPECT_LT(find("Machine").require<eng::RigidBody>().velocity().x, -0.2f) << "backwards";
    e().input.key_released(eng::Key::left);
    step();
    EXPECT_EQ(rover.ForBrack, 1);

    // The keyboard counterpart of clear_rock, with the same limit of eight tries.
    for (int tries = 0; tries < 8 && Construction::RockCounter == 1; ++tries) {
        hold_key(eng::Key::right, 1);
        hold_key(eng::Key::space, 0.3f);
    }
    EXPECT_EQ(Construction::RockCounter, 2) << "rock 1 zapped from the keyboard";
}

TEST_F(SiteClearingAt60, OnlyTheFirstWheelJointIsDriven) {
    enter_site();
    controls_up();
    finger_down("RightBtn");
    play("wait 1");
    auto joints = object("Site/Machine")["wheel_joints"];
    ASSERT_EQ(joints.size(), 3u);
    // On level ground the pedal adds 500 a second and stops at 400, reached after 0.8 seconds, so
    // one second is enough to sit exactly on the limit.
    EXPECT_FLOAT_EQ(joints[0]["motor_speed"].get<float>(), -400);
    EXPECT_FLOAT_EQ(joints[1]["motor_speed"].get<float>(), 0);
    EXPECT_FLOAT_EQ(joints[2]["motor_speed"].get<float>(), 0);
    EXPECT_GT(find("Machine").position().x, -6.5f) << "the rover drove";
}

TEST_F(SiteClearingAt60, AHeldRightDrivesOnWhereverTheRoverCameToRest) {
    // Let go after these many seconds, the rover rests before, on and past the bump; around
    // one second its middle wheel rests on the bump's slope.
    for (float driven : {0.5f, 0.94f, 0.96f, 0.98f, 1.0f, 1.02f, 1.04f, 1.2f}) {
        SCOPED_TRACE(driven);
        enter_site();
        controls_up();
        play("hold RightBtn " + std::to_string(driven) + "\nwait 3");
        play("hold RightBtn 3");
        EXPECT_GT(find("Machine").position().x, find("Rock1").position().x - 2.2f)
            << "the rover drove on to rock 1";
    }
}

TEST_F(SiteClearingAt60, PickUpEndsOnlyOnceTheCraneIsSteerableAndEveryStoneIsGone) {
    enter_site();
    controls_up();
    // Straight to the crane: the final drive starts as if the last rock had gone.
    Construction::RockCounter = 21;
    find("Construction").require<Construction>().MachineFinalM();
    until(
        [&] {
            // Catches the moment when the beam is already out but the controls are not yet active,
            // the gap in which an empty group must not end the pick-up.
            return find("UfoMachine").require<eng::Collider>().enabled() &&
                   find("UfoMainBeam").local_scale().x > 0;
        },
        20, "the crane's beam");
    for (auto& piece : find("Stones").children())
        piece->destroy();
    // The stones are counted only after two frames, once their destruction has taken effect.
    step(2);
    ASSERT_EQ(stones_left(), 0);
    EXPECT_FALSE(ufo_steerable());
    EXPECT_TRUE(find("UfoMachine").get<eng::RigidBody>()) << "an empty group ends nothing yet";
    until([&] { return ufo_steerable(); }, 10, "the crane's controls");
    // One frame with the controls active and no stones left is enough to end the pick-up and strip
    // the crane of its components.
    step();
    EXPECT_FALSE(find("UfoMachine").get<eng::RigidBody>());
    EXPECT_FALSE(find("UfoMachine").get<eng::Collider>()) << "nor its box";
    EXPECT_FALSE(camera().get<game::UFOSmoothFollow2D>()) << "the camera stays where it is";
    EXPECT_FALSE(find("UfoLeft").require<eng::UiButton>().enabled());
    EXPECT_EQ(find("UfoLeft").require<eng::UiImage>().color.a, 0);
    play("until-log NextBtn 5");
}

TEST_F(SiteClearingAt60, WhileTheCraneCarriesArrowsPointToTheContainer) {
    enter_site();
    controls_up();
    Construction::RockCounter = 21;
    find("Construction").require<Construction>().MachineFinalM();
    // Covers the whole automatic drive and the crane's arrival in one wait, hence the longer
    // limit.
    until([&] { return ufo_steerable(); }, 40, "the crane's controls");
    auto shown = [&](const char* hint) {
        return find(hint).require<eng::SpriteRenderer>().color.a;
    };
    step();
    EXPECT_EQ(shown("CargoArrow"), 0) << "nothing carried yet";
    EXPECT_EQ(shown("BinArrow"), 0);

    // One piece into the beam: the crane carries it.
    eng::GameObject& piece = find("Rock5Piece2");
    piece.set_position(find("UfoMachine").position() + eng::Vec3{0, 0.5f, 0});
    step(2);
    // The tag shows that the crane has really taken the piece; without it the arrow checks would
    // say nothing about carrying.
    ASSERT_EQ(piece.tag, "Stons");
    EXPECT_EQ(shown("CargoArrow"), 1);
    EXPECT_EQ(shown("BinArrow"), 1);

    lift_all_stones();
    step();
    EXPECT_EQ(shown("CargoArrow"), 0) << "all dropped";
    EXPECT_EQ(shown("BinArrow"), 0);
}

// Down lowers the crane in the world, down to the floor of its borders, while the camera
// keeps it in the middle of the view: on the screen the ground comes up to meet it.
TEST_F(SiteClearingAt60, DownLowersTheCraneToItsFloorWithTheCameraOnIt) {
    enter_site();
    controls_up();
    Construction::RockCounter = 21;
    find("Construction").require<Construction>().MachineFinalM();
    until([&] { return ufo_steerable(); }, 40, "the crane's controls");
    const float start = find("UfoMachine").position().y;
    play("hold UfoDown 0.2");
    const float lowered = find("UfoMachine").position().y;
    EXPECT_LT(lowered, start - 0.5f) << "Down moves the crane at once";
    play("hold UfoDown 2");
    EXPECT_NEAR(find("UfoMachine").position().y, -1.3f, 0.1f) << "held on the floor wall";
    EXPECT_NEAR(find("Main Camera").position().y, find("UfoMachine").position().y, 1e-4);
}

} // namespace
