// The tower scene played through pointer input: eight towers steered onto their slots and set
// down, two drill passes on each of the first seven, the satellite show, the stone lift with
// the crane, and the next button.
#include "../game_support.hpp"
#include "case_names.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/render/animator.hpp"
#include "engine/render/press_point.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/ui.hpp"
#include "game/building/building_ufo_follow.hpp"
#include "game/building/buildings.hpp"
#include "game/building/drag_construction.hpp"
#include "game/building/tool_passes.hpp"
#include "game/building/tower_table.hpp"
#include "game/shell/follow/smooth_follow.hpp"
#include "game/shell/game_manager.hpp"

#include <cmath>
#include <functional>
#include <sstream>

namespace {

using game::GameManager;

// Turns a number into text for the play commands, with the stream's default six significant
// digits.
std::string fmt(float v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

class TowerScene : public test::GameTest {
  protected:
    game::Buildings& buildings() { return find("Buildings").require<game::Buildings>(); }
    eng::Vec3 pos(const std::string& name) { return find(name).position(); }
    // Tool flags are numbered from 1 and live in the GameManager singleton, not in the scene. A
    // flag is true while its pass is offered and goes false when the tool snaps.
    bool flag(int k) { return GameManager::Instance().tool(k); }
    bool interactable(const std::string& name) {
        return find(name).require<eng::UiButton>().interactable;
    }
    eng::Color color(const std::string& name) {
        return find(name).require<eng::SpriteRenderer>().color;
    }
    int order(const std::string& name) { return find(name).require<eng::SpriteRenderer>().order; }

    /// Steps until `done` holds; fails after `seconds` of game time.
    void until(const std::function<bool()>& done, float seconds, const std::string& what) {
        // The time limit becomes a number of frames, so that it means the same game time at any
        // frame rate: 20 s are 600 frames at 30 fps. The condition is tested before each step, so
        // one that already holds costs no frame. A failure ends only this helper, and the caller
        // runs on unless it checks for it.
        for (int frames = static_cast<int>(std::lround(seconds / dt)); frames > 0; --frames) {
            if (done()) return;
            step();
        }
        FAIL() << "timed out waiting for " << what;
    }

    /// Holds the direction buttons toward the current tower's slot a second longer than the
    /// UFO needs to get there, as a child would: the UFO stops with its tower over the slot.
    void steer_tower_to_slot() {
        // UFOCounter is the number of the tower in hand, counted from 0, and it picks the matching
        // slot.
        int n = buildings().UFOCounter;
        eng::Vec3 d = pos("TowerSet" + std::to_string(n)) - pos("Tower" + std::to_string(n));
        // The UFO flies 5 units a second, so a slot 2.5 units away gives a hold of 2.5 / 5 + 1 =
        // 1.5 s. An axis less than 0.1 off is left alone.
        if (std::abs(d.x) > 0.1f)
            play("hold " + std::string(d.x > 0 ? "RightBtn " : "LeftBtn ") +
                 fmt(std::abs(d.x) / 5 + 1));
        if (std::abs(d.y) > 0.1f)
            play("hold " + std::string(d.y > 0 ? "UpBtn " : "DownBtn ") +
                 fmt(std::abs(d.y) / 5 + 1));
        // One frame after the release, so that the place button and the arrows reflect the final
        // position.
        play("frames 1");
    }

    /// At the start of tower n's steering: the tower rides in front of every tower that
    /// stands, and an arrow shows its outline (over it, or from the view's edge toward it).
    void expect_steering_hints(int n) {
        play("frames 1");
        const std::string slot = "TowerSet" + std::to_string(n);
        // Compares the tower with each one set down before it. For tower 0 the loop has nothing to
        // compare.
        for (int standing = 0; standing < n; ++standing)
            EXPECT_GT(order("Tower" + std::to_string(n)), order("Tower" + std::to_string(standing)))
                << "tower " << n << " in front of tower " << standing;
        eng::Vec3 view = pos("Main Camera");
        const float dx = pos(slot).x - view.x;
        // Decides by the distance of the slot from the middle of the view: up to 8 units to either
        // side the arrow stands over the outline, and beyond that the side arrow takes over.
        if (std::abs(dx) < 8) {
            EXPECT_EQ(color("Arrow").a, 1.0f) << "the arrow over outline " << n;
            EXPECT_NEAR(pos("Arrow").x, pos(slot).x, 1e-3);
            EXPECT_GT(pos("Arrow").y, find(slot).require<eng::SpriteRenderer>().world_bounds().y);
            EXPECT_FALSE(find("SideArrow").active_self());
        } else {
            // The two arrows are hidden in different ways: Arrow becomes fully transparent and
            // stays active, while SideArrow is made inactive.
            EXPECT_EQ(color("Arrow").a, 0.0f) << "outline " << n << " is out of the view";
            ASSERT_TRUE(find("SideArrow").active_self());
            // The side arrow is mirrored by the sign of its x scale: positive points right,
            // negative left.
            EXPECT_EQ(find("SideArrow").local_scale().x > 0, dx > 0) << "pointing its way";
            EXPECT_GT(std::abs(pos("SideArrow").x - view.x), 6.0f) << "at the view's edge";
        }
    }

    // Both conditions are needed: the counter says whose turn it is, and ObjectSet says that the
    // tower can now be set down.
    void wait_for_steering(int n) {
        until([&] { return buildings().ObjectSet && buildings().UFOCounter == n; }, 20,
              "UFO " + std::to_string(n) + " to be steered");
    }

    /// Waits for pass k to be offered and drags the tool from where it rests onto its spot.
    void work_pass(int k) {
        until([&] { return flag(k); }, 20, "tool pass " + std::to_string(k));
        // Read after the pass is offered, when the tool has come to rest, as the drag has to begin
        // on it.
        eng::Vec3 from = pos("Drilltool");
        eng::Vec2 to = game::tool_pass(k).snap;
        play("drag " + fmt(from.x) + " " + fmt(from.y) + " " + fmt(to.x) + " " + fmt(to.y) +
             " 0.6");
        // The flag goes false when the tool snaps onto its spot, so a flag that is still true
        // means the drag ended outside the window.
        ASSERT_FALSE(flag(k)) << "pass " << k << " snapped";
    }

    // One whole turn of tower n. The hints are checked before the steering, because the arrows go
    // once the tower is over its slot. The towers have to be placed in order, as the wait expects
    // the counter to be n.
    void place_tower(int n) {
        wait_for_steering(n);
        expect_steering_hints(n);
        steer_tower_to_slot();
        ASSERT_TRUE(interactable("PlaceBtn")) << "tower " << n << " over its slot";
        EXPECT_EQ(color("Arrow").a, 0.0f) << "no arrow once the tower is over its outline";
        EXPECT_FALSE(find("SideArrow").active_self());
        play("press PlaceBtn");
        // Passes are numbered through all the towers: tower 0 has 1 and 2, and tower 1 begins with
        // 3. The last tower has none.
        if (n < game::kToolTowers) {
            work_pass(game::first_pass_of(n));
            work_pass(game::second_pass_of(n));
        }
    }

    /// Sweeps the crane's beam along the stone field and on into the stone silo.
    void lift_stones() {
        // The limit is long because the satellite show comes first: its glide alone takes 500
        // frames, about 17 s at 30 fps.
        until([&] { return buildings().UFO1Movement; }, 60, "the crane to be steerable");
        play("wait 1.1\nhold UfoLeft 1\nhold UfoDown 1\nhold UfoRight 4.5");
        // The stones are children of Stones and leave it as they are lifted, so no children left
        // means that the lift is done.
        until([&] { return find("Stones").child_count() == 0; }, 10, "every stone lifted");
    }
};

// --- the whole scene, at two frame rates

class TowerScenePass : public TowerScene, public ::testing::WithParamInterface<int> {};

TEST_P(TowerScenePass, FromItsLoadToTheNextSceneThroughPointerInput) {
    dt = 1.0f / static_cast<float>(GetParam());
    test::LogCapture log;
    // A second capture that starts only at tower 7, so that log lines from the earlier tool work
    // cannot answer for the last tower. The pointer lets it start inside the loop and still be
    // read after it.
    std::unique_ptr<test::LogCapture> log_from_tower_7;
    start(8);
    for (int n = 0; n < game::kTowers; ++n) {
        if (n == 7) log_from_tower_7 = std::make_unique<test::LogCapture>();
        place_tower(n);
        // A fatal failure in place_tower returns only from that helper. Without this check the
        // loop would go on and wait in vain for each of the remaining towers.
        if (HasFatalFailure()) return;
        if (n == 2) {
            EXPECT_NEAR(pos("Main Camera").x, 5.099998f, 1e-4) << "tower 2's view";
        }
        if (n == 6) {
            EXPECT_NEAR(pos("Main Camera").x, 11.35f, 1e-4) << "tower 6's view";
        }
    }
    // Tower 7 gets no tool work: its UFO's departure leads straight to the camera's way home.
    play("wait 2.1");
    // The counter runs from 0 to 7 for the eight towers, so it reads 8 once the last one is down.
    EXPECT_TRUE(log_from_tower_7->contains("[info] My Counter is 8"));
    EXPECT_FALSE(log_from_tower_7->contains("[info] D"));
    EXPECT_EQ(pos("Drilltool").x, -19.19f);
    for (int n = 0; n < game::kTowers; ++n) {
        std::string tower = "Tower" + std::to_string(n);
        EXPECT_EQ(find(tower).parent(), nullptr) << tower << " stays where it was set down";
        EXPECT_EQ(color(tower), (eng::Color{1, 1, 1, 1}));
        eng::Vec3 d = pos(tower) - pos("TowerSet" + std::to_string(n));
        // The larger of the two offsets is below 0.5, which is the placement window again: a tower
        // stays where it was set down and need not be centred on its slot.
        EXPECT_LT(std::max(std::abs(d.x), std::abs(d.y)), 0.5f) << tower;
    }
    // Eight towers and two cheers for each of the seven tool visits make 22.
    EXPECT_EQ(cheers(), 8 + 2 * 7) << "one cheer a tower, two a tool visit";

    lift_stones();
    if (HasFatalFailure()) return;
    // From here on the checks show that the crane is out of use: its buttons are off, its physics
    // parts are removed and the camera no longer follows it.
    EXPECT_FALSE(buildings().UFO1Movement);
    EXPECT_FALSE(find("UfoLeft").require<eng::UiButton>().enabled());
    EXPECT_EQ(find("UfoDown").require<eng::UiImage>().color.a, 0);
    EXPECT_FALSE(find("UfoMachine").get<eng::RigidBody>()) << "the crane is let go";
    EXPECT_FALSE(find("UfoMachine").get<eng::Collider>());
    EXPECT_FALSE(find("Main Camera").get<game::UFO2SmoothFollow2D>());
    // The next button comes some time after the last stone, so the test waits for its log line and
    // then lets the beams finish closing.
    play("until-log NextBtn 10\nwait 1.5");
    EXPECT_EQ(find("UfoLightBeam3").local_scale(), (eng::Vec3{0, 1, 1}));
    EXPECT_EQ(find("UfoLightBeam1").local_scale(), (eng::Vec3{0, 0, 1}));
    EXPECT_EQ(find("UfoMainBeam").local_scale(), (eng::Vec3{0, 0, 1}));
    EXPECT_EQ(pos("Main Camera").x, 0);
    EXPECT_TRUE(interactable("NextBtn"));
    // The lift and the next button add one cheer each to the 22, which makes 24.
    EXPECT_EQ(cheers(), 8 + 2 * 7 + 2) << "then the lift's and the next button's";
    // The capture still runs during the change to scene 9, so a warning logged on the way out
    // fails the test as well.
    play("press NextBtn\nuntil-scene 9 1");
    for (const std::string& line : log.lines())
        EXPECT_TRUE(line.starts_with("[info]")) << line;
}

INSTANTIATE_TEST_SUITE_P(FrameRates, TowerScenePass, ::testing::Values(30, 60), test::fps_name);

} // namespace

namespace {

// --- the placement window

TEST_F(TowerScene, PlacementWindowIsStrictOnEverySide) {
    start(8);
    wait_for_steering(0);
    eng::Vec3 t = pos("Tower0");
    struct Case {
        float dx, dy;
        bool placeable;
    };
    // The slot is moved rather than the tower, so that "exactly 0.5" is exact in floats.
    for (Case c : {Case{0.5f, 0, false}, Case{-0.5f, 0, false}, Case{0, 0.5f, false},
                   Case{0, -0.5f, false}, Case{0.49f, -0.49f, true}, Case{0, 0, true}}) {
        // Each case starts from the tower's fixed position t, so the offsets do not add up from
        // one case to the next.
        find("TowerSet0").set_position({t.x + c.dx, t.y + c.dy, 0});
        step();
        EXPECT_EQ(interactable("PlaceBtn"), c.placeable) << c.dx << ", " << c.dy;
        // The button and its event trigger must switch together, because both are part of pressing
        // it.
        EXPECT_EQ(find("PlaceBtn").require<eng::EventTrigger>().enabled(), c.placeable);
    }
}

TEST_F(TowerScene, ThePlaceButtonIsUsableExactlyWhileTheTowerIsInItsWindow) {
    start(8);
    wait_for_steering(0);
    test::LogCapture log;
    steer_tower_to_slot();
    ASSERT_TRUE(interactable("PlaceBtn"));
    EXPECT_TRUE(log.contains("[info] Yes"));
    // Hold "right" and look at every frame as the tower leaves its window.
    eng::Vec3 right = *eng::press_point(find("RightBtn"));
    // Pressed with no release, so that the steps below run while the button is held.
    play("down " + fmt(right.x) + " " + fmt(right.y));
    bool left_window = false;
    for (int frame = 0; frame < 40; ++frame) {
        step();
        float dx = pos("Tower0").x - pos("TowerSet0").x;
        // The tower moves right from over its slot, so only the upper edge of the window matters.
        // The button must go dead in the same frame in which the offset reaches 0.5.
        EXPECT_EQ(interactable("PlaceBtn"), dx < 0.5f) << "frame " << frame << ", dx " << dx;
        left_window = left_window || dx >= 0.5f;
    }
    play("up " + fmt(right.x) + " " + fmt(right.y));
    // Without this the loop could pass while the tower never left the window, and the edge would
    // go untested.
    ASSERT_TRUE(left_window);
    // Tries both ways of pressing, pointer and Enter, while the button is dead. UFOMovement
    // staying true shows that the tower is still being carried.
    play("press PlaceBtn\nkey enter");
    EXPECT_TRUE(buildings().UFOMovement) << "a dead place button sets nothing down";
    steer_tower_to_slot();
    play("key enter");
    EXPECT_FALSE(buildings().UFOMovement) << "Enter presses the place button";
}

TEST_F(TowerScene, TheArrowKeysSteerTheUfoLikeItsButtons) {
    start(8);
    wait_for_steering(0);
    eng::Vec3 before = pos("Ufo0");
    e().input.key_pressed(eng::Key::right);
    e().input.key_pressed(eng::Key::down);
    // Two keys held for 0.3 s at 5 units a second give 1.5 units on each axis. The diagonal does
    // not slow either of them.
    run_for(0.3f);
    e().input.key_released(eng::Key::right);
    e().input.key_released(eng::Key::down);
    // Time for any drift to show: the UFO must stop with the keys and not coast.
    run_for(0.2f);
    eng::Vec3 moved = pos("Ufo0") - before;
    EXPECT_NEAR(moved.x, 1.5f, 0.2f) << "5 units a second";
    EXPECT_NEAR(moved.y, -1.5f, 0.2f);
    EXPECT_EQ(find("Ufo0").require<eng::RigidBody>().velocity(), (eng::Vec2{0, 0}))
        << "no key, no motion";
}

TEST_F(TowerScene, CameraFollowsOnlyWhileAUfoIsSteered) {
    start(8);
    wait_for_steering(0);
    auto& camera = find("Main Camera");
    // The camera follows through this component, which is there only while a UFO is steered.
    // Setting the tower down removes it.
    ASSERT_NE(camera.get<game::BuildingUFOSmoothFollow2D>(), nullptr);
    play("hold LeftBtn 0.3");
    eng::Vec3 ufo = pos("Ufo0");
    EXPECT_NEAR(camera.position().x, ufo.x, 1e-3);
    // The camera sits 0.16445 * 10 = 1.6445 units below the UFO, which puts the UFO above the
    // middle of the view.
    EXPECT_NEAR(camera.position().y, ufo.y - 0.16445f * 10, 1e-3) << "two thirds up the view";
    steer_tower_to_slot();
    play("press PlaceBtn\nframes 1");
    EXPECT_EQ(camera.get<game::BuildingUFOSmoothFollow2D>(), nullptr);
    eng::Vec3 still = camera.position();
    play("wait 1");
    EXPECT_EQ(camera.position(), still) << "the camera stays during the tool work";
    EXPECT_EQ(find("Tower0").parent(), nullptr) << "set down while its UFO flies off";
}

TEST_F(TowerScene, TheSteeredTowerAndItsOutlineShowAboveWhatStandsThenTakeTheirPlace) {
    // Two towers have to stand first, so that there is something for tower 2 to be in front of.
    start(8);
    place_tower(0);
    place_tower(1);
    wait_for_steering(2);
    play("frames 1");
    // Tower 2's hall comes to stand behind towers 3 and 5: while it is carried it and its
    // outline show above everything that stands, and the other outlines stay faint.
    const int standing = std::max(order("Tower0"), order("Tower1"));
    // Together with the next two checks this fixes the order from back to front: standing towers,
    // the outline in use, the carried tower, the beam.
    EXPECT_GT(order("TowerSet2"), standing);
    EXPECT_GT(order("Tower2"), order("TowerSet2"));
    EXPECT_LT(order("Tower2"), order("CarryBeam")) << "the beam shines over what it holds";
    EXPECT_EQ(color("TowerSet2").a, 1.0f);
    for (const char* other : {"TowerSet3", "TowerSet5"}) {
        EXPECT_GT(color(other).a, 0.0f) << other;
        EXPECT_LT(color(other).a, 0.6f) << other << " is fainter than the outline in use";
    }
    place_tower(2);
    // Placing the tower must undo its raised drawing order, or the used outline would lie over
    // towers that are set down later.
    EXPECT_LT(order("TowerSet2"), standing) << "the used outline goes back under the towers";
    EXPECT_EQ(color("TowerSet2").a, 0.0f);
    place_tower(3);
    place_tower(4);
    place_tower(5);
    // The order used while carrying was only temporary. Tower 2 ends behind towers 3 and 5,
    // although it was in front of everything while it was steered.
    EXPECT_LT(order("Tower2"), order("Tower3")) << "set down, the hall stands behind";
    EXPECT_LT(order("Tower2"), order("Tower5"));
}

// --- entry state

TEST_F(TowerScene, EnteringClearsOnlyTheFirstTwoToolFlags) {
    // The flags are set before the scene loads. The GameManager outlives the load, so what is
    // still true afterwards was left alone by the scene's start.
    for (int k = 1; k <= game::kToolPasses; ++k)
        GameManager::Instance().tool(k) = true;
    start(8);
    step();
    EXPECT_FALSE(flag(1));
    EXPECT_FALSE(flag(2));
    for (int k = 3; k <= game::kToolPasses; ++k)
        EXPECT_TRUE(flag(k)) << "Tool" << k;
}

// --- the tool drag

class ToolPass : public TowerScene {
  protected:
    // Brings each of these tests to the same point: tower 0 is down and pass 1 is offered. The
    // last step gives the tool a frame in that state before it is grabbed.
    void SetUp() override {
        start(8);
        wait_for_steering(0);
        steer_tower_to_slot();
        play("press PlaceBtn");
        until([&] { return flag(1); }, 5, "the first pass");
        step();
    }
    eng::Vec3 arrow() { return pos("Arrow"); }
};

TEST_F(ToolPass, ReleasedOutsideItsWindowTheToolReturnsWithTheArrow) {
    eng::Vec3 rest = pos("Drilltool");
    EXPECT_NEAR(arrow().x, -6.73f, 1e-5);
    EXPECT_NEAR(arrow().y, 1.13f, 1e-5);
    // The order at rest is remembered, because the release has to restore it. While held, the tool
    // is raised to 50 with the rod just behind it and the working image just in front.
    int sort = order("Drilltool");
    // The point (-2, 2) is right of the window, which ends at x = -3.62, so the tool does not snap
    // on the way.
    play("down " + fmt(rest.x) + " " + fmt(rest.y) + "\nmove -2 2");
    EXPECT_NEAR(arrow().x, -4.11f, 1e-5) << "the arrow shows the target while the tool is held";
    EXPECT_EQ(order("Drilltool"), 50);
    EXPECT_EQ(order("Rod"), 49);
    EXPECT_EQ(order("Drilltool1"), 51);
    EXPECT_EQ(color("Drilltool").a, 0);
    EXPECT_EQ(color("Drilltool1").a, 1);
    // The window the tool must reach is marked while it is held, and pulses.
    const game::DropWindow w = game::tool_pass(1).window;
    // The mark is centred on the window and has exactly its size, so what the player sees is the
    // area that accepts the tool.
    EXPECT_NEAR(pos("DropMark").x, (w.x_min + w.x_max) / 2, 1e-5);
    EXPECT_NEAR(pos("DropMark").y, (w.y_min + w.y_max) / 2, 1e-5);
    EXPECT_EQ(find("DropMark").require<eng::SpriteRenderer>().drawn_size(),
              (eng::Vec2{w.x_max - w.x_min, w.y_max - w.y_min}));
    // The mark is read twice, 0.3 s apart, since its pulse shows only as a change of transparency.
    const float shown = color("DropMark").a;
    EXPECT_GT(shown, 0.4f);
    play("wait 0.3");
    EXPECT_NE(color("DropMark").a, shown);
    play("up -2 2");
    EXPECT_EQ(color("DropMark").a, 0) << "let go, the mark goes";
    EXPECT_EQ(pos("Drilltool"), rest);
    EXPECT_NEAR(arrow().x, -6.73f, 1e-5);
    EXPECT_EQ(color("Arrow").a, 1);
    EXPECT_EQ(order("Drilltool"), sort);
    EXPECT_EQ(order("Rod"), sort - 1);
    EXPECT_EQ(order("Drilltool1"), 51) << "the working image keeps its order";
    EXPECT_EQ(color("Drilltool").a, 1);
    EXPECT_EQ(color("Drilltool1").a, 0);
    EXPECT_TRUE(flag(1)) << "the pass stays offered";
    // And it can be tried again.
    play("drag " + fmt(rest.x) + " " + fmt(rest.y) + " -4.23 -0.5 0.5");
    // A failed try must leave nothing behind that blocks the next one: dragged to its snap point,
    // the tool is now accepted.
    EXPECT_FALSE(flag(1));
}

TEST_F(ToolPass, TheToolSnapsOnTheFirstFrameItsOwnPositionIsInside) {
    eng::Vec3 rest = pos("Drilltool");
    // Grabbed 0.5 right of its centre, the tool lies 0.5 left of the finger.
    play("down " + fmt(rest.x + 0.5f) + " " + fmt(rest.y));
    play("move -4.3 -1"); // the finger is inside the window (-4.69..-3.62), the tool is not
    EXPECT_TRUE(flag(1));
    EXPECT_NEAR(pos("Drilltool").x, -4.8f, 1e-3);
    EXPECT_EQ(pos("Drilltool").z, 0) << "dragged in the z = 0 plane";
    play("move -3.9 -1"); // the tool at -4.4 now: it snaps while still held
    EXPECT_FALSE(flag(1));
    // The tool jumps to the snap point and does not stay at the -4.4 where it entered the window.
    EXPECT_EQ(find("Drilltool").local_position(), (eng::Vec3{-4.23f, -0.5f, 0}));
    // The drag behaviour is removed at the snap, so the finger, still down, no longer moves the
    // tool and its release has nothing to act on.
    EXPECT_EQ(find("Drilltool").get<game::DragConstruction>(), nullptr);
    EXPECT_EQ(color("Arrow").a, 0);
    EXPECT_EQ(color("DropMark").a, 0) << "snapped, the mark goes";
    play("up -3.9 -1");
    EXPECT_EQ(find("Drilltool").local_position(), (eng::Vec3{-4.23f, -0.5f, 0}))
        << "no release handling after the snap";
}

TEST_F(ToolPass, DrillsForExactlyFiveSecondsBetweenTheRodsMoves) {
    eng::Vec3 rest = pos("Drilltool");
    int voices = cheers();
    play("drag " + fmt(rest.x) + " " + fmt(rest.y) + " -4.23 -0.5 0.3");
    ASSERT_FALSE(flag(1));
    // Sound and animator are looked up afresh on each call, so the loop below sees their state in
    // every frame.
    auto sound = [&] { return find("PistonSound").require<eng::AudioSource>().is_playing(); };
    auto drilling = [&] { return find("Drilltool").require<eng::Animator>().enabled(); };
    until(sound, 1, "the drilling to start");
    EXPECT_EQ(find("Rod").local_position().y, -1.18f) << "the rod is down when drilling starts";
    int frames = 0;
    // The cap of 1000 frames keeps a sound that never stops from hanging the test. The count check
    // after the loop then fails.
    while (sound() && frames < 1000) {
        EXPECT_TRUE(drilling());
        step();
        ++frames;
    }
    // Five seconds in frames: 300 at 60 fps. Rounding keeps a dt that is not exact from losing a
    // frame.
    EXPECT_EQ(frames, static_cast<int>(std::lround(5 / dt)));
    EXPECT_FALSE(drilling());
    // 0.65 s is just before the rod moves at 0.7 s, and the 0.1 s below leads to 0.75 s, just
    // after it. The two readings enclose the moment.
    play("wait 0.65");
    EXPECT_EQ(find("Rod").local_position().y, -1.18f) << "the working image goes home first";
    EXPECT_EQ(find("Drilltool1").local_position(), (eng::Vec3{0, 0, 0}));
    EXPECT_EQ(cheers(), voices + 1) << "the pass is cheered";
    play("wait 0.1");
    EXPECT_GT(find("Rod").local_position().y, -1.18f) << "the rod rises 0.7 s after the stop";
    until([&] { return flag(2); }, 2, "the second pass");
    EXPECT_NEAR(pos("Arrow").x, -4.22f, 1e-5);
    EXPECT_NEAR(pos("Arrow").y, 0.71f, 1e-5);
}

TEST_F(TowerScene, EachToolPassFollowsTheSlotOfItsTower) {
    start(8);
    // Copies taken before the slot moves, to compare with what the same calls return afterwards.
    // Pass k is at index k - 1.
    const std::vector<game::ToolPass> before{game::tool_pass(1), game::tool_pass(2),
                                             game::tool_pass(3)};
    EXPECT_NEAR(before[0].window.x_min, -4.69f, 1e-5) << "where the scene sets tower 0's slot";
    eng::GameObject& slot = find("TowerSet0");
    // Different shifts in x and y, so that a mix-up of the two axes would show: x values must grow
    // by 1 and y values by 0.5.
    slot.set_position(slot.position() + eng::Vec3{1, 0.5f, 0});
    for (int k : {1, 2}) {
        SCOPED_TRACE(k);
        const game::ToolPass now = game::tool_pass(k),
                             was = before[static_cast<std::size_t>(k - 1)];
        EXPECT_NEAR(now.window.x_min, was.window.x_min + 1, 1e-5);
        EXPECT_NEAR(now.window.y_max, was.window.y_max + 0.5f, 1e-5);
        EXPECT_NEAR(now.snap.x, was.snap.x + 1, 1e-5);
        EXPECT_NEAR(now.press_arrow.y, was.press_arrow.y + 0.5f, 1e-5);
        EXPECT_NEAR(now.rest_arrow.x, was.rest_arrow.x + 1, 1e-5);
    }
    // Pass 3 belongs to tower 1, whose slot was not moved, so its window has to be the very same.
    EXPECT_EQ(game::tool_pass(3).window.x_min, before[2].window.x_min) << "tower 1's stay";
}

// Needs no scene, as it reads the constant table. A snap point on or outside its window's edge
// would put the tool where the window itself does not accept it.
TEST(ToolPassTable, EverySnapPointLiesStrictlyInsideItsOwnWindow) {
    for (int k = 1; k <= game::kToolPasses; ++k) {
        const game::ToolPass& p = game::kToolPassTable[static_cast<std::size_t>(k - 1)];
        const game::DropWindow& w = p.window;
        EXPECT_TRUE(w.admits({p.snap.x, p.snap.y, 0})) << k;
        // Each point has one coordinate on an edge and the other at the snap point, so only the
        // side under test can be what rejects it.
        for (eng::Vec3 edge : {eng::Vec3{w.x_min, p.snap.y, 0}, eng::Vec3{w.x_max, p.snap.y, 0},
                               eng::Vec3{p.snap.x, w.y_min, 0}, eng::Vec3{p.snap.x, w.y_max, 0}})
            EXPECT_FALSE(w.admits(edge)) << k << ": an edge is outside";
        // Each tower has an odd pass and then an even one, and the even one is marked as the
        // second.
        EXPECT_EQ(p.second, k % 2 == 0) << k;
    }
}

} // namespace

namespace {

// --- the satellite show and the stone lift

class SatelliteShow : public TowerScene, public ::testing::WithParamInterface<int> {
  protected:
    /// Frames from SateliteAL, run after a frame of `frame_time`, to the laser's sound.
    int frames_to_laser(float frame_time) {
        // This frame comes just before the message, because the show takes the length of its glide
        // from the duration of the frame it starts in.
        e().step(frame_time);
        // Sent directly, so the show can be timed without placing eight towers first.
        find("Buildings").send("SateliteAL");
        int frames = 0;
        while (!find("Satellite").require<eng::AudioSource>().is_playing() && frames < 100000) {
            step();
            ++frames;
        }
        return frames;
    }
};

TEST_P(SatelliteShow, GlidesInFor500FrameDurationsAfterItsSecondOfDelay) {
    dt = 1.0f / static_cast<float>(GetParam());
    start(8);
    step();
    int frames = frames_to_laser(dt);
    // One second of delay is GetParam() frames and the glide is 500 more: 560 frames at 60 fps,
    // 530 at 30 fps. In seconds the glide is therefore twice as long at 30 fps.
    EXPECT_NEAR(frames, GetParam() + 500, 1);
    EXPECT_NEAR(pos("Stlite").x, 1.29f, 1e-5);
    EXPECT_NEAR(pos("Stlite").y, 1.16f, 1e-5);
    EXPECT_EQ(find("Stlite").local_scale(), (eng::Vec3{1, 1, 1}));
}

TEST_P(SatelliteShow, ASlowFrameWhenItStartsMakesItLonger) {
    dt = 1.0f / static_cast<float>(GetParam());
    start(8);
    step();
    // 500 durations of a 0.1 s frame: 50 s of glide after the 1 s delay.
    EXPECT_NEAR(frames_to_laser(0.1f) * dt, 51, 2 * dt);
}

INSTANTIATE_TEST_SUITE_P(FrameRates, SatelliteShow, ::testing::Values(30, 60), test::fps_name);

TEST_F(TowerScene, TheLiftCannotEndBeforeTheCraneBeamIsOnEvenWithNoStonesLeft) {
    start(8);
    // With the stones gone from the start, the condition that normally ends the lift holds before
    // the crane has done anything.
    for (const auto& stone : find("Stones").children())
        stone->destroy();
    test::LogCapture log;
    play("wait 3");
    EXPECT_EQ(find("Stones").child_count(), 0);
    // The crane keeps its rigid body and its buttons stay on, in contrast to the end of a real
    // lift, where the body is removed and the buttons are disabled.
    EXPECT_FALSE(log.contains("[info] OK"));
    EXPECT_NE(find("UfoMachine").get<eng::RigidBody>(), nullptr);
    EXPECT_TRUE(find("UfoLeft").require<eng::UiButton>().enabled());
}

// Tiles laid edge to edge leave a one-pixel column of neither at some picture scales (a dark
// line at 1366 x 768): each overlaps the next by more than a pixel of a small screen.
TEST_F(TowerScene, BackdropTilesOverlapWhereTheyMeet) {
    start(8);
    const char* tiles[] = {"SiteWest", "SiteEast", "StoneField"};
    // Compares each tile with the next one to its right, so the three tiles give two seams.
    for (int t = 0; t + 1 < 3; ++t) {
        eng::Rect left = find(tiles[t]).require<eng::SpriteRenderer>().world_bounds();
        eng::Rect right = find(tiles[t + 1]).require<eng::SpriteRenderer>().world_bounds();
        // The left tile's right edge minus the right tile's left edge: positive is an overlap,
        // zero is edge to edge, negative a gap.
        EXPECT_GT(left.x + left.w - right.x, 0.03f) << tiles[t] << " and " << tiles[t + 1];
        // Position and height must match exactly, so that the overlap runs along the whole seam
        // with no step at its ends.
        EXPECT_EQ(left.y, right.y);
        EXPECT_EQ(left.h, right.h);
    }
}

} // namespace
