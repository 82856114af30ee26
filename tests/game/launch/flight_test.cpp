#include "../game_support.hpp"
#include "case_names.hpp"
#include "engine/render/ui.hpp"

#include <cmath>

namespace {

using test::GameTest;

constexpr float kTargetX = 8.31f, kTargetY = 4.88f;

/// The flight played at a frame rate, as a player watches it: nothing to do until the next
/// button comes.
class Flight : public test::GameTest, public ::testing::WithParamInterface<int> {
  protected:
    void SetUp() override { dt = 1.0f / static_cast<float>(GetParam()); }
    float now() { return e().clock.since_start; }
    eng::Vec3 rocket() { return find("Rocket").position(); }
    bool next_usable() { return find("NextBtn").require<eng::UiButton>().interactable; }
};

TEST_P(Flight, RocketFliesForTwoHundredTwentyFramesThenTheNextButtonLeadsOn) {
    test::LogCapture log;
    start(4);
    const eng::Vec3 home = rocket();
    float left_home = 0, arrived = 0, usable = 0;
    int frames_on_the_way = 0; // from the first frame away from home to the one at the target
    for (int frame = 0; frame < 30 * GetParam() && usable == 0; ++frame) {
        step();
        eng::Vec3 p = rocket();
        if (p == home) left_home = now();
        if (arrived == 0 && p != home) ++frames_on_the_way;
        if (arrived == 0 && p.x == kTargetX && p.y == kTargetY) arrived = now();
        if (next_usable()) usable = now();
    }
    // It waits 0.4 s and 4 s whatever the frame rate; the flight lasts 220 frames.
    EXPECT_NEAR(left_home, 4.4f, 1.5f * dt);
    EXPECT_EQ(frames_on_the_way, 220);
    EXPECT_EQ(rocket().z, home.z);
    // Then half a second and a fade of 20 steps of at least 0.01 s, one a frame.
    EXPECT_GE(usable, arrived + 0.5f + 20 * 0.01f);
    EXPECT_NEAR(usable, arrived + 0.5f + 20 * dt, 2.01f * dt);
    EXPECT_EQ(object("Canvas/NextBtn")["animator"]["enabled"], true) << "it pulses";

    play("press NextBtn\nuntil-scene 5 0.1");
    EXPECT_EQ(test::warnings_and_errors(log), std::vector<std::string>{});
}

TEST_P(Flight, NextButtonPressedOrEnteredBeforeItIsUsableDoesNothing) {
    start(4);
    auto alpha = [&] { return find("NextBtn").require<eng::UiImage>().color.a; };
    play("wait 2\npress NextBtn\nkey enter"); // before the flight
    while (alpha() == 0 && now() < 30)
        step();
    play("press NextBtn\nkey enter"); // while it fades in
    ASSERT_FALSE(next_usable());
    play("frames 2");
    EXPECT_EQ(e().scene_index(), 4);
    play("wait 1\nkey enter\nuntil-scene 5 0.1"); // and once usable Enter leads on too
}

TEST_F(GameTest, FlightTimeIsReadFromTheFrameWhenTheFlightStarts) {
    dt = 1.0f / 60;
    start(4);
    run_for(0.5f); // the flight has started, waiting out its delay
    const eng::Vec3 home = find("Rocket").position();
    dt = 1.0f / 30;
    float left_home = 0;
    while (find("Rocket").position().x != kTargetX && e().clock.since_start < 20) {
        if (find("Rocket").position() == home) left_home = e().clock.since_start;
        step();
    }
    EXPECT_NEAR(e().clock.since_start - left_home, 220.0f / 60, 1.01f * dt);
}

INSTANTIATE_TEST_SUITE_P(FrameRates, Flight, ::testing::Values(30, 60), test::fps_name);

} // namespace
