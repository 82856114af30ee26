/*
 * Runs small scenes with one animated object and checks what its animator does to position, sprite
 * and event calls as time passes. The scene text holds two states, one that plays once and one
 * that loops; a helper fills in the starting state and the enabled flag before loading. Tests then
 * advance the engine and read the result from the object itself and from the call log of its
 * Probe, which receives the clip events as method calls.
 */
#include "render_scene.hpp"

#include "engine/core/registry.hpp"
#include "engine/core/script_engine.hpp"
#include "engine/render/animator.hpp"
#include "engine/render/sprite_renderer.hpp"

namespace test {
namespace {

// "Climb" plays once: it moves from (0, 0) to (2, 4) and calls Pong half way, Ping at its end.
// "Blink" loops every 0.5 s: Ping at 0.25 s, and the sprite "b" from 0.3 s to the end.
const char* kAnimated = R"([{
    "name": "Climber", "position": [7, 7, 0],
    "sprite": {"image": "a"},
    "behaviours": [{"type": "Probe"}],
    "animator": {"enabled": ENABLED, "default": "DEFAULT", "states": [
        {"name": "Climb", "loop": false, "length": 1,
         "tracks": [{"property": "position", "keys": [{"t": 0, "v": [0, 0]}, {"t": 1, "v": [2, 4]}]}],
         "events": [{"t": 1, "method": "Ping"}, {"t": 0.5, "method": "Pong"}]},
        {"name": "Blink", "loop": true, "length": 0.5,
         "tracks": [{"property": "sprite", "keys": [{"t": 0, "sprite": "a"}, {"t": 0.3, "sprite": "b"}]}],
         "events": [{"t": 0.25, "method": "Ping"}]}
    ]}
}])";

class AnimatorTest : public RenderScene {
  protected:
    void load_animated(const std::string& state, bool enabled = true) {
        sprite_file("a", 100, 100);
        sprite_file("b", 100, 100);
        std::string s = kAnimated;
        // The search is case sensitive, so the lower-case keys "default" and "enabled" are left
        // alone and only the upper-case placeholders match. Both placeholders are 7 characters
        // long.
        s.replace(s.find("DEFAULT"), 7, state);
        s.replace(s.find("ENABLED"), 7, enabled ? "true" : "false");
        load(s);
    }
    eng::GameObject& climber() { return eng::named("Climber"); }
    eng::Animator& animator() { return climber().require<eng::Animator>(); }
};

TEST_F(AnimatorTest, OnceClipInterpolatesFiresEachEventOnceAndStaysAtItsEnd) {
    load_animated("Climb");
    run_for(0.5f);
    // Half of the 1 s clip gives (1, 2). The clip moves 2 units a second in x and 4 in y, so both
    // tolerances allow the same 0.025 s of timing error.
    EXPECT_NEAR(climber().position().x, 1, 0.05);
    EXPECT_NEAR(climber().position().y, 2, 0.1);
    run_for(2);
    // Compared exactly: past its end the clip must rest on its last key, not on a value close to
    // it.
    EXPECT_EQ(climber().position(), (eng::Vec3{2, 4, 0}));
    EXPECT_EQ(probe("Climber").count("Pong"), 1);
    EXPECT_EQ(probe("Climber").count("Ping"), 1);
    EXPECT_EQ(animator().state(), "Climb");
}

TEST_F(AnimatorTest, LoopingClipFiresItsEventOncePerPassEvenInOneLongFrame) {
    load_animated("Blink");
    run_for(1.9f); // passes at 0.25, 0.75, 1.25 and 1.75 s
    EXPECT_EQ(probe("Climber").count("Ping"), 4);
    e().step(1.2f); // the frame ends 0.1 s into the 7th pass, past the events at 2.25, 2.75
    // Time is now 1.9 + 1.2 = 3.1 s and the next Ping is due at 3.25 s, so the long frame adds
    // exactly two.
    EXPECT_EQ(probe("Climber").count("Ping"), 6);
}

TEST_F(AnimatorTest, SpriteKeysStepInsteadOfBlending) {
    load_animated("Blink");
    auto& sprite = climber().require<eng::SpriteRenderer>();
    run_for(0.2f);
    EXPECT_EQ(sprite.image, "a");
    run_for(0.2f);
    EXPECT_EQ(sprite.image, "b");
    // 0.6 s in total is 0.1 s into the second pass, before the key at 0.3 s, so the first sprite
    // is back.
    run_for(0.2f); // next pass
    EXPECT_EQ(sprite.image, "a");
}

TEST_F(AnimatorTest, DisabledAnimatorWaitsAndStartsItsDefaultStateWhenEnabled) {
    load_animated("Climb", false);
    run_for(2);
    // Still the scene's own position: a disabled animator does not even apply its first key, which
    // would put the object at (0, 0).
    EXPECT_EQ(climber().position(), (eng::Vec3{7, 7, 0}));
    EXPECT_EQ(probe("Climber").count("Ping"), 0);
    animator().set_enabled(true);
    run_for(1.5f);
    EXPECT_EQ(probe("Climber").count("Ping"), 1);
}

TEST_F(AnimatorTest, InactiveObjectDoesNotAdvance) {
    load_animated("Climb");
    climber().set_active(false);
    run_for(2);
    climber().set_active(true);
    // The 2 s spent inactive are twice the clip's length, so a clip that kept running would have
    // reached its Ping. No frame runs after the object is active again, so nothing is caught up on
    // activation either.
    EXPECT_EQ(probe("Climber").count("Ping"), 0);
}

TEST_F(AnimatorTest, PlayRestartsAndRebindRestoresTheFirstPose) {
    load_animated("Climb");
    run_for(1.5f);
    ASSERT_EQ(probe("Climber").count("Ping"), 1);
    // Playing the state that is already current starts it again from zero, and its events can fire
    // once more.
    animator().play("Climb");
    run_for(1.5f);
    EXPECT_EQ(probe("Climber").count("Ping"), 2);
    animator().rebind();
    // The pose restored is the one from the scene, (7, 7, 0), not the clip's first key at (0, 0).
    // It is back at once, with no frame in between.
    EXPECT_EQ(climber().position(), (eng::Vec3{7, 7, 0}));
}

TEST_F(AnimatorTest, PlayingAnUnknownStateWarnsAndKeepsTheCurrentOne) {
    load_animated("Blink");
    LogCapture log;
    animator().play("Nope");
    EXPECT_EQ(animator().state(), "Blink");
    EXPECT_TRUE(log.contains("no state \"Nope\""));
}

/// Switches its animator off from an animation event, as a relay that ends a clip does.
class ClipStopper : public eng::Behaviour {
  public:
    int stops = 0;
    void AnimsStop() {
        ++stops;
        // This runs while the animator is still delivering the events of a frame, so it changes
        // the animator from inside its own update.
        object().require<eng::Animator>().set_enabled(false);
    }
    static void describe(eng::TypeInfo<ClipStopper>& t) {
        t.method<&ClipStopper::AnimsStop>("AnimsStop");
    }
};

TEST_F(AnimatorTest, HandlerThatSwitchesTheAnimatorOffStopsTheRestOfTheFrame) {
    // Added only when absent, since the registry is shared and may already hold the type from an
    // earlier run in the same process.
    if (!eng::registry().behaviour("ClipStopper"))
        eng::registry().add_behaviour<ClipStopper>("ClipStopper");
    load(R"([{"name": "Climb", "behaviours": [{"type": "Probe"}, {"type": "ClipStopper"}],
              "animator": {"states": [{"name": "Go", "loop": true, "length": 0.5,
                  "events": [{"t": 0.1, "method": "AnimsStop"}, {"t": 0.2, "method": "Ping"}]}]}}])");
    // One step of 1 s spans two passes, with AnimsStop due at 0.1 and 0.6 s and Ping at 0.2 and
    // 0.7 s. Only the first may arrive; the second step shows that the animator stays off.
    e().step(1.0f);
    e().step(1.0f);
    EXPECT_EQ(eng::named("Climb").require<ClipStopper>().stops, 1);
    EXPECT_EQ(probe("Climb").count("Ping"), 0);
}

} // namespace
} // namespace test
