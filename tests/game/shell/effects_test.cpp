/*
 * Runs the small visual scripts (blinks, bobbing arrows, rock pieces, a scrolling background,
 * camera followers, a spinning plant) on objects built in code and checks the colours, positions,
 * rotations and texture offsets they leave. The fixture loads scene 0 and clears it, so a test
 * starts with the main camera and whatever is persistent. A test then makes its objects, adds the
 * script and steps frames before reading results. Frame counts and times assume 60 frames a
 * second.
 */
#include "../game_support.hpp"
#include "case_names.hpp"
#include "engine/core/registry.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/particles.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/shell/effects/blink_effects.hpp"
#include "game/shell/effects/motion_effects.hpp"
#include "game/shell/effects/rock_jump.hpp"
#include "game/shell/effects/scrolling.hpp"
#include "game/shell/follow/movers.hpp"
#include "game/shell/follow/smooth_follow.hpp"

namespace {

class Effects : public test::GameTest {
  protected:
    void SetUp() override {
        start(0);
        // The camera stays because the follow tests attach their scripts to it. The rest goes so
        // that the scene's own scripts cannot disturb the objects under test.
        for (eng::GameObject* o : e().all_objects())
            if (o->name != "Main Camera" && !o->persistent()) o->destroy();
        // Lets the requested removals happen before a test creates or looks up objects.
        step();
    }
    // The sprite is added before the caller adds its script, because a script such as BlinkEffect
    // needs a SpriteRenderer on its own object.
    eng::GameObject& sprite_object(const std::string& name, eng::Vec3 at = {}) {
        eng::GameObject& o = e().create_object(name);
        o.set_position(at);
        o.add<eng::SpriteRenderer>();
        return o;
    }
};

TEST_F(Effects, ReadyEffectShowsForAFifthOfASecondAndHidesForOne) {
    eng::GameObject& o = sprite_object("Light");
    o.add<game::ReadyEffect>();
    std::vector<float> alpha;
    for (int i = 0; i < 60; ++i) {
        step();
        // Entry i is read after i + 1 steps, so alpha[12] is the state at 13/60 s, about 0.217 s,
        // just past the switch at 0.2 s.
        alpha.push_back(o.require<eng::SpriteRenderer>().color.a);
    }
    // On from 0.2 s, off from 0.4 s, on again from 0.6 s.
    EXPECT_EQ(alpha[12], 1.0f);
    // Samples 22 and 26 straddle the switch-off at 0.4 s (0.383 s and 0.45 s), and 34 and 38 the
    // next switch-on at 0.6 s (0.583 s and 0.65 s).
    EXPECT_EQ(alpha[22], 1.0f);
    EXPECT_EQ(alpha[26], 0.0f);
    EXPECT_EQ(alpha[34], 0.0f);
    EXPECT_EQ(alpha[38], 1.0f);
}

TEST_F(Effects, BlinkDrawsEachWaitInTheUnitRangeAndStopsWhenRemoved) {
    eng::GameObject& o = sprite_object("Lamp");
    auto& blink = o.add<game::BlinkEffect>();
    // No step has run yet, so the alpha of 0 must come from adding the script itself.
    EXPECT_EQ(o.require<eng::SpriteRenderer>().color, (eng::Color{1, 1, 1, 0})) << "starts off";
    int changes = 0;
    float last = 0;
    for (int i = 0; i < 600; ++i) {
        step();
        EXPECT_GE(blink.time, 0.0f);
        EXPECT_LE(blink.time, 1.0f);
        float a = o.require<eng::SpriteRenderer>().color.a;
        if (a != last) ++changes;
        last = a;
    }
    EXPECT_GT(changes, 10) << "about two changes a second";
    o.remove(blink);
    float frozen = o.require<eng::SpriteRenderer>().color.a;
    // Three seconds is longer than the longest wait of 1 s, so a blink still running would have
    // switched by now.
    run_for(3);
    EXPECT_EQ(o.require<eng::SpriteRenderer>().color.a, frozen);
}

TEST_F(Effects, BlinkOnAnObjectWithoutASpriteStopsWithAnError) {
    test::LogCapture log;
    e().create_object("Bare").add<game::BlinkEffect>();
    step(3);
    EXPECT_TRUE(log.contains("object \"Bare\" has no SpriteRenderer"));
}

TEST_F(Effects, HintArrowsBobInTheZeroPlane) {
    // Both arrows start at z = 4 so that finding them at z = 0 shows the script moved them there.
    eng::GameObject& down = sprite_object("Down", {1, 1, 4});
    down.add<game::DownArrowEffect>();
    eng::GameObject& left = sprite_object("Left", {1, 1, 4});
    left.add<game::LeftArrowEffect>();
    // Half a second and one frame reaches the far end of the bob, 0.2 from the start: y from 1 to
    // 0.8 for one arrow, x from 1 to 1.2 for the other.
    run_for(0.5f + 1 / 60.0f);
    EXPECT_NEAR(down.position().y, 0.8f, 1e-5);
    EXPECT_EQ(down.position().z, 0);
    EXPECT_NEAR(left.position().x, 1.2f, 1e-5);
    EXPECT_EQ(left.position().z, 0);
    run_for(0.5f);
    EXPECT_NEAR(down.position().y, 1.0f, 1e-5) << "and back";
}

TEST_F(Effects, ButtonEffectWobblesBetweenPlusAndMinusFive) {
    eng::GameObject& o = sprite_object("Btn");
    o.add<game::ButtonEffect>();
    // Seeded outside the wobble's range so that the first frame replaces both.
    float lo = 100, hi = -100;
    for (int i = 0; i < 240; ++i) {
        step();
        lo = std::min(lo, o.rotation().z);
        hi = std::max(hi, o.rotation().z);
    }
    EXPECT_NEAR(lo, -5, 1e-3);
    EXPECT_NEAR(hi, 5, 1e-3);
}

TEST_F(Effects, RockPiecesLandWithinTheirRanges) {
    // The landing spots vary within ranges, so twenty pieces of each kind are checked rather than
    // one.
    for (int i = 0; i < 20; ++i) {
        eng::GameObject& low = sprite_object("Low" + std::to_string(i), {0, 0, 0});
        low.add<game::RockJump>();
        eng::GameObject& high = sprite_object("High" + std::to_string(i), {0, 0, 0});
        high.add<game::RockJumpUpper>();
    }
    run_for(3.1f);
    for (int i = 0; i < 20; ++i) {
        eng::Vec3 l = find("Low" + std::to_string(i)).local_position();
        eng::Vec3 h = find("High" + std::to_string(i)).local_position();
        EXPECT_TRUE(l.y <= -0.3f && l.y >= -0.7f) << l.y;
        EXPECT_TRUE(h.y <= -1.3f && h.y >= -1.5f) << h.y;
        EXPECT_TRUE(l.x >= -1.5f && l.x <= 0.2f) << l.x;
        // 1440 degrees is four full turns, so the rotation has to be kept as a running total and
        // not wrapped at 360.
        EXPECT_NEAR(find("Low" + std::to_string(i)).rotation().z, 1440, 1e-2);
    }
}

TEST_F(Effects, ScrollingBackgroundMovesEverySpriteOfItsImageAndRestoresThemWhenDisabled) {
    // SetUp cleared the scene, so the two objects the script acts on are made here: it gives the
    // first order 50 and starts the second.
    for (const char* n : {"collision", "partical1"})
        e().create_object(n).add<eng::ParticleSystem>();
    eng::GameObject& bg = sprite_object("Sky");
    bg.require<eng::SpriteRenderer>().image = "menu/background";
    // Not zero, so that restoring this offset can be told apart from resetting it.
    bg.require<eng::SpriteRenderer>().texture_offset = {0.25f, 0.5f};
    // The image is one shared material: another sprite showing it scrolls too, and one
    // showing another image does not.
    auto& same = sprite_object("SkyAgain").require<eng::SpriteRenderer>();
    same.image = "menu/background";
    auto& other = sprite_object("Ground").require<eng::SpriteRenderer>();
    other.image = "menu/ground";
    auto& scroll = bg.add<game::bgScrollling>();
    scroll.speed = 0.4f;
    test::LogCapture log;
    step(2);
    EXPECT_EQ(find("collision").require<eng::ParticleSystem>().order, 50);
    EXPECT_TRUE(find("partical1").require<eng::ParticleSystem>().is_playing());
    run_for(3);
    float x = bg.require<eng::SpriteRenderer>().texture_offset.x;
    // The offset is the fractional part of speed times the clock, which was already running before
    // the script was added. At 3.5 s, 0.4 × 3.5 = 1.4 gives 0.4.
    double expected = e().clock.since_start * 0.4;
    EXPECT_NEAR(x, expected - std::floor(expected), 1e-4);
    EXPECT_EQ(same.texture_offset, (eng::Vec2{x, 0}));
    EXPECT_EQ(other.texture_offset, (eng::Vec2{0, 0}));
    EXPECT_TRUE(log.contains("[info] X1 :"));
    scroll.set_enabled(false);
    EXPECT_EQ(bg.require<eng::SpriteRenderer>().texture_offset, (eng::Vec2{0.25f, 0.5f}));
    EXPECT_EQ(same.texture_offset, (eng::Vec2{0.25f, 0.5f}));
}

struct Anchor {
    // The script's registered name, which also names the test case.
    const char* follow;
    // Where the target must sit in the view, as fractions of it: 0.5, 0.5 is the centre.
    float x, y;
};

class FollowCameras : public Effects, public ::testing::WithParamInterface<Anchor> {};

TEST_P(FollowCameras, PinTheTargetToItsViewportAnchor) {
    eng::GameObject& camera = find("Main Camera");
    eng::GameObject& rover = sprite_object("Rover", {3, -1, 0});
    const auto* type = eng::registry().behaviour(GetParam().follow);
    ASSERT_NE(type, nullptr);
    // The cast is unchecked, so a name listed in the suite below must belong to a type derived
    // from AnchoredFollow.
    auto& follow = static_cast<game::AnchoredFollow&>(camera.add_component(type->create()));
    follow.target = eng::ObjectRef(&rover);
    for (int i = 0; i < 90; ++i) {
        // The rover moves before the step and is measured right after it, so a camera trailing by
        // one frame would fail.
        rover.set_position(rover.position() + eng::Vec3{0.05f, 0.01f, 0});
        step();
        eng::Vec3 v = camera.require<eng::Camera>().world_to_viewport(rover.position());
        ASSERT_NEAR(v.x, GetParam().x, 1e-4) << i;
        ASSERT_NEAR(v.y, GetParam().y, 1e-4) << i;
    }
    follow.set_enabled(false);
    eng::Vec3 frozen = camera.position();
    // With the script off the camera must ignore this jump; once it is on again, a single step has
    // to pin the target.
    rover.set_position({-4, 0, 0});
    step(5);
    EXPECT_EQ(camera.position(), frozen);
    follow.set_enabled(true);
    step();
    EXPECT_NEAR(camera.require<eng::Camera>().world_to_viewport(rover.position()).x, GetParam().x,
                1e-4);
}

INSTANTIATE_TEST_SUITE_P(Scripts, FollowCameras,
                         ::testing::Values(Anchor{"SmoothFollow2D", 0.38f, 0.34452f},
                                           Anchor{"UFOSmoothFollow2D", 0.5f, 0.5f},
                                           Anchor{"UFO2SmoothFollow2D", 0.5f, 0.5f}),
                         test::ByField<&Anchor::follow>{});

TEST_F(Effects, PlantLandsExactlyWhenTheRateCoversAFrame) {
    eng::GameObject& dest = e().create_object("Dest");
    dest.set_position({4, 2, 0});
    eng::GameObject& plant = sprite_object("Plant");
    auto& mover = plant.add<game::MovingTowardsPlant>();
    mover.desPos = eng::ObjectRef(&dest);
    mover.timeToReach = 60; // × 1/60 s = 1
    mover.Speed = 3;
    step(2);
    // Compared exactly: a step factor of 1 lands on the target itself.
    EXPECT_EQ(plant.position(), (eng::Vec3{4, 2, 0}));
    EXPECT_EQ(plant.local_scale(), (eng::Vec3{6, 6, 6}));
    // Two frames at a Speed of 3 give 6.
    EXPECT_EQ(plant.local_rotation().y, 6) << "spins per frame";
    EXPECT_EQ(plant.require<eng::SpriteRenderer>().color.g, 0.9254902f);
}

} // namespace
