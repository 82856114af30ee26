#include "../support.hpp"
#include "engine/core/registry.hpp"

#include <memory>

using namespace eng;

namespace {

/// Counts its frames and physics steps, and marks when its routine's wait of a second ends.
class Ticker : public Behaviour {
  public:
    int updates = 0, fixed = 0;
    /// Counts the updates too, and outlives the behaviour.
    std::shared_ptr<int> updates_seen = std::make_shared<int>(0);
    double woke_at = -1;
    void start() override { start_routine(run()); }
    void update() override {
        ++updates;
        ++*updates_seen;
    }
    void fixed_update() override { ++fixed; }
    Routine run() {
        co_await wait_seconds(1);
        woke_at = current_engine().clock.since_start;
    }
    static void describe(TypeInfo<Ticker>&) {}
};

/// A platform part: which of its phases ran.
class Part : public Subsystem {
  public:
    int held = 0, late = 0, pointer = 0;
    void held_frame(float) override { ++held; }
    void late_phase(float) override { ++late; }
    void pointer_phase() override { ++pointer; }
};

class SceneHoldTest : public test::EngineTest {
  protected:
    SceneHoldTest() {
        if (!registry().behaviour(typeid(Ticker))) registry().add_behaviour<Ticker>("Ticker");
        e().add_subsystem(part);
    }
    void TearDown() override {
        e().remove_subsystem(part);
        EngineTest::TearDown();
    }
    Part part;
};

TEST_F(SceneHoldTest, AHeldSceneStandsStillAndGoesOnFromTheSameMoment) {
    dir.write("scenes/3.json", R"({"objects": [{"name": "NextScene"}]})");
    GameObject& o = e().create_object("Ticker");
    Ticker& ticker = o.add<Ticker>();
    e().tweens.move(o, {.x = 10, .time = 1});
    step(30);
    const int updates = ticker.updates, fixed = ticker.fixed;
    const float x = o.position().x;
    const double time = e().clock.since_start;
    const std::int64_t frame = e().clock.frame;
    ASSERT_GT(x, 0);

    // An overlay takes its hold in posted work, and that very frame is held.
    SceneHold hold;
    bool posted = false;
    e().post([&] {
        hold = SceneHold(e());
        posted = true;
    });
    e().load_scene(3);
    const int late = part.late;
    step(120);
    EXPECT_TRUE(posted);
    EXPECT_TRUE(e().scene_held());
    EXPECT_EQ(ticker.updates, updates);
    EXPECT_EQ(ticker.fixed, fixed);
    EXPECT_EQ(ticker.woke_at, -1) << "the routine's wait does not run on";
    EXPECT_EQ(o.position().x, x) << "the tween stands still";
    EXPECT_EQ(e().clock.since_start, time);
    EXPECT_EQ(e().clock.frame, frame);
    EXPECT_NEAR(e().clock.run_time, 150 * dt, 1e-4) << "the run's own time goes on";
    EXPECT_EQ(part.held, 120);
    EXPECT_EQ(part.late, late);
    EXPECT_EQ(e().find("NextScene"), nullptr) << "the load waits";

    hold.release();
    EXPECT_FALSE(e().scene_held());
    const std::shared_ptr<int> seen = ticker.updates_seen;
    step(1);
    EXPECT_EQ(*seen, updates + 1) << "the scene that is leaving has its last frame";
    ASSERT_NE(e().find("NextScene"), nullptr) << "then the load goes ahead";
}

TEST_F(SceneHoldTest, TheRoutineAndTheTweenEndAsIfNoHoldHadBeen) {
    GameObject& o = e().create_object("Ticker");
    Ticker& ticker = o.add<Ticker>();
    e().tweens.move(o, {.x = 10, .time = 1});
    step(20);
    {
        SceneHold hold(e());
        SceneHold second(e());
        step(200);
        hold.release();
        step(10);
        EXPECT_EQ(ticker.woke_at, -1) << "one hold is still kept";
    }
    // Sixty frames of the scene's own time in all: the tween ends on its target...
    step(39);
    EXPECT_LT(o.position().x, 10);
    step(1);
    EXPECT_EQ(o.position().x, 10);
    EXPECT_EQ(ticker.woke_at, -1);
    // ...and the routine, whose wait began at its start in the first frame, a frame later.
    step(1);
    EXPECT_NEAR(ticker.woke_at, 61 * dt, 1e-4);
}

} // namespace
