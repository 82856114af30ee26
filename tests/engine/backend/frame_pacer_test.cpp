#include "../probe.hpp"
#include "../support.hpp"
#include "engine/backend/frame_pacer.hpp"
#include "engine/core/routine.hpp"

#include <vector>

using eng::FramePacer;

namespace {

SDL_Event window_event(SDL_WindowEventID id) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = static_cast<Uint8>(id);
    return e;
}

SDL_Event app_event(SDL_EventType type) {
    SDL_Event e{};
    e.type = type;
    return e;
}

eng::Routine count_ticks(int& ticks) {
    while (true) {
        co_await eng::wait_seconds(0.25f);
        ++ticks;
    }
}

/// What a window run shows of the game at each frame it runs.
struct Seen {
    float x;
    int ticks;
    double time;
};

// A window loop on a wall clock of 60 ticks a second: a tween moving over 20 s and a routine
// counting quarter seconds, with `events` arriving at the given wall-clock seconds.
class WindowRun : public test::EngineTest {
  protected:
    WindowRun() { test::register_test_types(); }

    std::vector<Seen> run(double wall_seconds, std::vector<std::pair<double, SDL_Event>> events) {
        engine.reset();
        eng::EngineConfig config;
        config.assets = dir.path();
        engine = std::make_unique<eng::Engine>(config);
        int ticks = 0;
        auto& probe = e().create_object("Mover").add<test::Probe>();
        probe.on_start = [&](test::Probe& self) {
            e().tweens.move(self.object(), {.x = 20, .time = 20});
            self.start_routine(count_ticks(ticks));
        };
        FramePacer pacer;
        std::vector<Seen> seen;
        for (int i = 0; i <= static_cast<int>(wall_seconds * 60); ++i) {
            const double now = i / 60.0;
            for (auto& [at, event] : events)
                if (at <= now && at > now - 1 / 60.0) pacer.handle(event);
            if (pacer.away()) continue;
            e().step(static_cast<float>(pacer.frame(now)));
            seen.push_back({probe.object().position().x, ticks, e().clock.since_start});
        }
        return seen;
    }
};

TEST_F(WindowRun, FocusLossOfTenSecondsMovesNoTweenAndNoRoutine) {
    const std::vector<Seen> steady = run(6, {});
    const std::vector<Seen> paused = run(16, {{2, window_event(SDL_WINDOWEVENT_FOCUS_LOST)},
                                              {12, window_event(SDL_WINDOWEVENT_FOCUS_GAINED)}});
    // The ten seconds away ran no frame; every frame before and after it shows what an
    // uninterrupted run shows at the same frame: nothing moved meanwhile, nothing jumped.
    ASSERT_EQ(paused.size(), steady.size());
    for (std::size_t i = 0; i < steady.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(paused[i].x, steady[i].x, 1e-4);
        EXPECT_EQ(paused[i].ticks, steady[i].ticks);
        EXPECT_NEAR(paused[i].time, steady[i].time, 1e-6);
    }
}

TEST_F(WindowRun, EveryKindOfAbsenceHoldsTheGameUntilAllOfItEnds) {
    struct Case {
        const char* what;
        std::vector<SDL_Event> go, back;
    };
    const Case cases[] = {
        {"minimised",
         {window_event(SDL_WINDOWEVENT_MINIMIZED)},
         {window_event(SDL_WINDOWEVENT_RESTORED)}},
        {"hidden", {window_event(SDL_WINDOWEVENT_HIDDEN)}, {window_event(SDL_WINDOWEVENT_SHOWN)}},
        {"in the background (Android)",
         {app_event(SDL_APP_WILLENTERBACKGROUND)},
         {app_event(SDL_APP_DIDENTERFOREGROUND)}},
        // Restored while another window still has the focus: still away.
        {"minimised, then restored without focus",
         {window_event(SDL_WINDOWEVENT_FOCUS_LOST), window_event(SDL_WINDOWEVENT_MINIMIZED)},
         {window_event(SDL_WINDOWEVENT_RESTORED), window_event(SDL_WINDOWEVENT_FOCUS_GAINED)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FramePacer pacer;
        EXPECT_DOUBLE_EQ(pacer.frame(100), FramePacer::target_frame);
        for (const SDL_Event& e : c.go) {
            EXPECT_TRUE(pacer.handle(e));
            EXPECT_TRUE(pacer.away());
        }
        for (std::size_t i = 0; i < c.back.size(); ++i) {
            pacer.handle(c.back[i]);
            EXPECT_EQ(pacer.away(), i + 1 < c.back.size());
        }
        EXPECT_DOUBLE_EQ(pacer.frame(160), FramePacer::target_frame);
        EXPECT_NEAR(pacer.frame(160.02), 0.02, 1e-9);
    }
}

TEST(FramePacer, FrameIsTheTimeSinceTheLastOneAtMostALongFrame) {
    FramePacer pacer;
    pacer.frame(1);
    EXPECT_NEAR(pacer.frame(1.03), 0.03, 1e-12);
    EXPECT_DOUBLE_EQ(pacer.frame(5), FramePacer::longest_frame); // a stall
    EXPECT_DOUBLE_EQ(pacer.frame(4), 0);                         // a clock that went back
    EXPECT_FALSE(pacer.handle(window_event(SDL_WINDOWEVENT_MOVED)));
}

// The window's loop: a frame's work, then the wait the pacer asks for, which the system
// overshoots a little. Frames must come 60 a second, not 61 or 62 as whole-millisecond waits
// gave, and one slow frame must not be followed by a burst.
TEST(FramePacer, WaitsHoldSixtyFramesASecondAndALateFrameStartsTheCountAnew) {
    FramePacer pacer;
    double now = 10;
    std::vector<double> starts;
    for (int i = 0; i < 600; ++i) {
        starts.push_back(now);
        pacer.frame(now);
        now += 0.001 + 0.004 * (i % 3);               // the frame's work
        if (i == 300) now += 0.05;                    // a stall
        now += pacer.until_next_frame(now) + 0.00008; // the wait, overshot
    }
    // Before the stall and after it, frames are a 60th of a second apart on average.
    EXPECT_NEAR((starts[300] - starts[0]) / 300, FramePacer::target_frame, 1e-6);
    EXPECT_NEAR((starts[599] - starts[302]) / 297, FramePacer::target_frame, 1e-6);
    for (std::size_t i = 302; i < starts.size(); ++i)
        EXPECT_GT(starts[i] - starts[i - 1], 0.9 * FramePacer::target_frame) << i;
    // What it says of its pace: the frames, and the stall beyond the 99th percentile.
    const FramePacer::Pace pace = pacer.pace();
    EXPECT_EQ(pace.frames, 599);
    EXPECT_NEAR(pace.seconds, starts[599] - starts[0], 1e-9);
    EXPECT_NEAR(pace.p99, FramePacer::target_frame, 2e-4);
    // Counted from the end of a frame on (the first complete one, which took long), neither
    // the frames before nor that frame's own time are told.
    now += 0.03;
    pacer.count_from_here();
    EXPECT_EQ(pacer.pace().frames, 0);
    pacer.frame(now);
    EXPECT_EQ(pacer.pace().frames, 0);
    for (int i = 0; i < 60; ++i) {
        now += 0.002;
        now += pacer.until_next_frame(now);
        pacer.frame(now);
    }
    EXPECT_EQ(pacer.pace().frames, 60);
    EXPECT_NEAR(pacer.pace().seconds, 1.0, 1e-9);
    // After an absence, the first frame waits for nothing of the time before it.
    pacer.handle(window_event(SDL_WINDOWEVENT_FOCUS_LOST));
    pacer.handle(window_event(SDL_WINDOWEVENT_FOCUS_GAINED));
    EXPECT_EQ(pacer.until_next_frame(now), 0);
}

} // namespace
