/*
 * Runs tweens through a whole engine and reads the result from the object's transform. The tests
 * step a known number of frames, 0.1 s each unless one asks for a longer frame, and compare the
 * value with the one worked out for that time. Values on the way are compared with a tolerance,
 * while many end values must match exactly. Completions are counted by a Probe, which shows a call
 * that comes too early or twice.
 */
#include "../case_names.hpp"
#include "../probe.hpp"
#include "../support.hpp"

using namespace eng;
using test::Probe;

namespace {

class Tweens : public test::EngineTest {
  protected:
    Tweens() {
        test::register_test_types();
        dt = 0.1f; // round numbers of game time per frame
    }
    GameObject& obj(const std::string& name = "T") { return e().create_object(name); }
};

TEST_F(Tweens, MoveChangesOnlyTheNamedAxesAndLandsExactly) {
    GameObject& o = obj();
    o.set_position({1, 2, 3});
    e().tweens.move(o, {.x = 5, .time = 1});
    step(5);
    EXPECT_NEAR(o.position().x, 3, 1e-5); // half way, linear
    EXPECT_EQ(o.position().y, 2);
    EXPECT_EQ(o.position().z, 3);
    step(5);
    EXPECT_EQ(o.position(), (Vec3{5, 2, 3}));
    EXPECT_EQ(e().tweens.count(o), 0);
}

TEST_F(Tweens, TweenMadeDuringAFrameFirstMovesInTheNext) {
    Probe& p = obj("Maker").add<Probe>();
    p.on_start = [&](Probe& self) { e().tweens.move(self.object(), {.x = 1, .time = 1}); };
    // on_start runs inside this frame, so the tween exists before the frame ends but must not yet
    // take its 0.1 s.
    step();
    EXPECT_EQ(p.object().position().x, 0);
    step();
    EXPECT_NEAR(p.object().position().x, 0.1f, 1e-6);
}

TEST_F(Tweens, SpeedGivesTimeFromDistance) {
    GameObject& o = obj();
    e().tweens.rotate(o, {.z = 90, .speed = 45}); // 2 s
    step(10);
    EXPECT_NEAR(o.rotation().z, 45, 1e-4);
    step(10);
    EXPECT_EQ(o.rotation().z, 90);
}

TEST_F(Tweens, DelayReadsTheStartValueWhenItEnds) {
    GameObject& o = obj();
    e().tweens.scale(o, {.x = 3, .time = 1, .delay = 0.5f});
    step(2);
    o.set_local_scale({2, 1, 1}); // changed during the delay
    // 0.2 s and 0.3 s use up the delay; the next 0.5 s is half of the way from 2 to 3, so 2.5. A
    // start value read at creation would give 2.
    step(3);                      // the delay is over: starts from 2
    step(5);
    EXPECT_NEAR(o.local_scale().x, 2.5f, 1e-5);
}

TEST_F(Tweens, ANegativeDelayIsNoDelay) {
    GameObject& o = obj();
    e().tweens.move(o, {.x = 4, .time = 1, .delay = -5});
    // Were the delay taken as time already passed, the 1 s move would be over and x would be 4.
    step(5);
    EXPECT_NEAR(o.position().x, 2, 1e-5) << "half way, not started part-way through";
}

struct LoopCase {
    Loop loop;
    float at;
    float expected;
};

// WithParamInterface and not TestWithParam, because Tweens already brings the ::testing::Test base
// and a second one would be ambiguous.
class TweenLoops : public Tweens, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoops, ValueAtTime) {
    GameObject& o = obj();
    e().tweens.move(o, {.x = 1, .time = 1, .loop = GetParam().loop});
    // Rounded, since 1.3 / 0.1 in floats may fall just under 13 and truncation would lose a frame.
    step(static_cast<int>(std::lround(GetParam().at / dt)));
    EXPECT_NEAR(o.position().x, GetParam().expected, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(
    LoopTypes, TweenLoops,
    ::testing::Values(LoopCase{Loop::none, 0.3f, 0.3f}, LoopCase{Loop::none, 2.5f, 1.0f},
                      LoopCase{Loop::loop, 1.3f, 0.3f}, LoopCase{Loop::loop, 2.7f, 0.7f},
                      LoopCase{Loop::ping_pong, 1.0f, 1.0f}, LoopCase{Loop::ping_pong, 1.3f, 0.7f},
                      LoopCase{Loop::ping_pong, 2.2f, 0.2f}),
    [](const auto& info) {
        const char* loop = info.param.loop == Loop::none   ? "once"
                           : info.param.loop == Loop::loop ? "looping"
                                                           : "ping_pong";
        return test::identifier(std::string(loop) + " at " + test::number(info.param.at));
    });

TEST_F(Tweens, CompletionCallsTheMethodByNameOnTheTarget) {
    GameObject& script = obj("Script");
    Probe& p = script.add<Probe>();
    GameObject& title = obj("Title");
    e().tweens.scale(title, {.x = 1,
                             .y = 1,
                             .time = 0.5f,
                             .ease = Ease::out_elastic,
                             .on_complete = p.step<&Probe::Ping>()});
    // Without this the fixture's strict messages would fail the test on NoSuchStep.
    strict.allow_unreceived(); // a completion that no script has is ignored
    e().tweens.scale(obj("Other"), {.x = 2, .time = 0.2f, .on_complete = "NoSuchStep"});
    step(4);
    EXPECT_EQ(p.count("Ping"), 0);
    step();
    EXPECT_EQ(p.count("Ping"), 1);
    EXPECT_EQ(title.local_scale().x, 1);
    step(10);
    EXPECT_EQ(p.count("Ping"), 1) << "once";
}

TEST_F(Tweens, LongFrameEndsOnTargetAndCompletesOnce) {
    GameObject& o = obj();
    Probe& p = o.add<Probe>();
    e().tweens.move(
        o,
        {.y = -4, .time = 0.5f, .delay = 0.25f, .ease = Ease::out_bounce, .on_complete = "Ping"});
    step();
    // This single frame has to cover the 0.15 s left of the delay and the whole 0.5 s move.
    e().step(10.0f);
    EXPECT_EQ(o.position().y, -4);
    EXPECT_EQ(p.count("Ping"), 1);
}

TEST_F(Tweens, NewTweenOfTheSameKindReplacesTheOld) {
    GameObject& o = obj();
    Probe& p = o.add<Probe>();
    e().tweens.rotate(o, {.z = -10, .time = 1, .on_complete = "Ping"});
    e().tweens.move(o, {.x = 1, .time = 1});
    step(5);
    // Replaces the first rotation half way, at 0.5 s; its completion must be dropped with it, not
    // called early.
    e().tweens.rotate(o, {.z = 10, .time = 1, .on_complete = "Pong"});
    step(20);
    EXPECT_EQ(o.rotation().z, 10);
    EXPECT_EQ(o.position().x, 1) << "a move is another kind and keeps running";
    EXPECT_EQ(p.count("Ping"), 0);
    EXPECT_EQ(p.count("Pong"), 1);
}

TEST_F(Tweens, PauseAndResumeAllTweensOfAnObject) {
    GameObject& o = obj();
    e().tweens.rotate(o, {.z = 10, .time = 1});
    e().tweens.move(o, {.x = 10, .time = 1});
    step(4);
    e().tweens.pause(o);
    float z = o.rotation().z, x = o.position().x;
    // 2 s is longer than the 0.6 s both tweens have left, so one that kept running would reach its
    // end.
    step(20);
    EXPECT_EQ(o.rotation().z, z);
    EXPECT_EQ(o.position().x, x);
    e().tweens.resume(o);
    step(7);
    EXPECT_EQ(o.rotation().z, 10);
    EXPECT_EQ(o.position().x, 10);
    e().tweens.move(o, {.x = 0, .time = 1});
    e().tweens.stop(o);
    step(20);
    EXPECT_EQ(o.position().x, 10) << "stopped";
}

TEST_F(Tweens, LocalSpaceMovesRelativeToTheParent) {
    GameObject& parent = obj("P");
    parent.set_position({10, 0, 0});
    GameObject& child = e().create_object("C", &parent);
    e().tweens.move(child, {.x = 1, .y = 1, .time = 0.5f, .space = Space::local});
    step(6);
    // The target is in the parent's space: local x 1 under a parent at 10 is world 11.
    EXPECT_EQ(child.local_position(), (Vec3{1, 1, 0}));
    EXPECT_EQ(child.position().x, 11);
}

TEST_F(Tweens, DestroyedObjectEndsItsTweens) {
    GameObject& o = obj();
    e().tweens.move(o, {.x = 1, .time = 1});
    step();
    o.destroy();
    step(2);
    EXPECT_EQ(e().tweens.count(), 0);
}

TEST_F(Tweens, SpinAddsAboutWorldZAndJumpArcsToItsTarget) {
    GameObject& rock = obj();
    rock.set_local_position({1, 1, 0});
    rock.set_local_rotation({0, 0, 30});
    e().tweens.spin_z(rock, 1440, 3);
    e().tweens.jump_local(rock, {0, 0.5f, 0}, 4, 3);
    step(15); // 1.5 s: ease-out quad is at 0.75
    // Half of the 3 s gives 1 - 0.5 * 0.5 = 0.75, so 30 + 1080 = 1110 degrees; the angle is not
    // wrapped at 360.
    EXPECT_NEAR(rock.rotation().z, 30 + 1440 * 0.75f, 1e-2);
    EXPECT_GT(rock.local_position().y, 1.5f) << "above both ends mid-jump";
    step(20);
    EXPECT_NEAR(rock.rotation().z, 1470, 1e-3);
    EXPECT_EQ(rock.local_position(), (Vec3{0, 0.5f, 0}));
}

} // namespace
