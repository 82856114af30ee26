/*
 * Checks when a routine started by a behaviour goes on and what ends it. Each test adds a
 * behaviour to a new object and steps the engine; start() then launches run(), and in Waiter that
 * marks the frame and time before, between and after its two waits, for the test to compare. The
 * timing test runs at several frame rates; the others cover a zero wait, a removed behaviour, a
 * deactivated object and a failing lookup.
 */
#include "../case_names.hpp"
#include "../support.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/script_engine.hpp"

using namespace eng;

namespace {

/// Records the frame and time at which each step of its routine runs.
class Waiter : public Behaviour {
  public:
    std::vector<std::pair<std::int64_t, double>> own;
    // mark() writes through this pointer, so a test can send the marks to a vector that outlives
    // the behaviour; `marks` stays bound to `own` and sees nothing once sink points elsewhere.
    std::vector<std::pair<std::int64_t, double>>* sink = &own;
    std::vector<std::pair<std::int64_t, double>>& marks = own;
    float wait = 0.5f;

    void start() override { start_routine(run()); }
    Routine run() {
        mark();
        co_await wait_seconds(wait);
        mark();
        co_await wait_frame();
        mark();
    }
    void mark() {
        sink->emplace_back(current_engine().clock.frame, current_engine().clock.since_start);
    }
    static void describe(TypeInfo<Waiter>&) {}
};

class Failing : public Behaviour {
  public:
    bool after = false;
    void start() override { start_routine(run()); }
    Routine run() {
        co_await wait_frame();
        eng::named("Missing");
        after = true;
    }
    static void describe(TypeInfo<Failing>&) {}
};

void register_types() {
    static bool done = false;
    if (done) return;
    done = true;
    registry().add_behaviour<Waiter>("Waiter");
    registry().add_behaviour<Failing>("Failing");
}

// The first mark falls in frame 1, so half a second is 30 more frames at 60 fps and the wait ends
// in frame 31; at 24 fps it is 12 more, which gives frame 13.
struct Rate {
    int fps;
    std::int64_t resume_frame;
};

class RoutineTiming : public test::EngineTest, public ::testing::WithParamInterface<Rate> {
  protected:
    RoutineTiming() {
        register_types();
        dt = 1.0f / static_cast<float>(GetParam().fps);
    }
};

TEST_P(RoutineTiming, WaitResumesOnTheFirstFrameAtOrAfterItsTime) {
    auto& w = e().create_object("W").add<Waiter>();
    step(GetParam().fps); // one second; started in frame 1, half a second later it goes on
    ASSERT_EQ(w.marks.size(), 3u);
    EXPECT_EQ(w.marks[0].first, 1);
    EXPECT_EQ(w.marks[1].first, GetParam().resume_frame);
    // The slack absorbs rounding in the summed frame times.
    EXPECT_GE(w.marks[1].second + 1e-6, 0.5);
    EXPECT_EQ(w.marks[2].first, GetParam().resume_frame + 1) << "a frame wait is one frame";
}

INSTANTIATE_TEST_SUITE_P(FrameRates, RoutineTiming,
                         ::testing::Values(Rate{60, 31}, Rate{30, 16}, Rate{24, 13}),
                         [](const auto& info) { return std::to_string(info.param.fps) + "fps"; });

class Routines : public test::EngineTest {
  protected:
    Routines() { register_types(); }
};

TEST_F(Routines, ZeroWaitStillWaitsOneFrame) {
    auto& w = e().create_object("W").add<Waiter>();
    w.wait = 0;
    step(3);
    ASSERT_EQ(w.marks.size(), 3u);
    EXPECT_EQ(w.marks[1].first, 2);
}

TEST_F(Routines, StopWhenTheBehaviourGoes) {
    std::vector<std::pair<std::int64_t, double>> marks;
    auto& w = e().create_object("W").add<Waiter>();
    // Set before the first step, since start() and the first mark come in it; reading w.marks
    // after the removal would touch freed memory.
    w.sink = &marks;
    step();
    w.object().remove(w);
    run_for(1); // the behaviour is freed at the end of the first of these frames
    EXPECT_EQ(marks.size(), 1u);
}

TEST_F(Routines, StopWhenTheObjectIsDeactivated) {
    auto& w = e().create_object("W").add<Waiter>();
    step();
    w.object().set_active(false);
    run_for(1);
    EXPECT_EQ(w.marks.size(), 1u);
}

TEST_F(Routines, FailureInsideARoutineIsLoggedAndEndsIt) {
    test::LogCapture log;
    auto& f = e().create_object("F").add<Failing>();
    step(5);
    EXPECT_FALSE(f.after);
    EXPECT_TRUE(log.contains("[error] scene object \"Missing\" was not found"));
}

} // namespace
