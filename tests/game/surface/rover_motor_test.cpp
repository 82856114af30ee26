// The rover's motor rule, step by step over the cases that decide how it drives.
#include "game/surface/rover_motor.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using game::rover::motor_step;
using game::rover::Pedals;
using game::rover::Place;

constexpr float kStep = 0.02f;
constexpr float kForward = -1, kReverse = 1;

struct Case {
    std::string name;
    float start;
    Pedals pedals;
    float slope;
    Place place;
    /// The change of the first step, and where the speed ends up and stays.
    float first_change;
    float settles_at;
};

std::vector<float> run(const Case& c, int steps) {
    std::vector<float> out{c.start};
    for (int i = 0; i < steps; ++i)
        out.push_back(motor_step(out.back(), c.pedals, c.slope, c.place, kStep));
    return out;
}

class MotorRule : public ::testing::TestWithParam<Case> {};

TEST_P(MotorRule, MovesByItsRateThenSettlesWithoutOvershoot) {
    const Case& c = GetParam();
    std::vector<float> m = run(c, 400);
    EXPECT_NEAR(m[1] - m[0], c.first_change, 1e-3f);
    EXPECT_FLOAT_EQ(m.back(), c.settles_at);
    EXPECT_FLOAT_EQ(m[m.size() - 2], c.settles_at) << "it stays there";
    // Monotonic towards where it settles: no step crosses it.
    for (std::size_t i = 1; i < m.size(); ++i) {
        if (c.settles_at >= c.start) {
            EXPECT_GE(m[i], m[i - 1]) << i;
            EXPECT_LE(m[i], c.settles_at) << i;
        } else {
            EXPECT_LE(m[i], m[i - 1]) << i;
            EXPECT_GE(m[i], c.settles_at) << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rover, MotorRule,
    ::testing::Values(
        // Level ground: the pedal moves the speed by 500 a second up to its limits.
        Case{"ForwardOnLevelGround", 0, {kForward, 0}, 0, {}, -10, -400},
        Case{"ReverseOnLevelGround", 0, {kReverse, 0}, 0, {}, 10, 400},
        Case{"ForwardFromReverseSpeed", 300, {kForward, 0}, 0, {}, -10, -400},
        // Braking after a forward press: the pedal's -500 and the brake's +3600.
        Case{"BrakeAtRest", 0, {kForward, 1}, 0, {}, 0, 0},
        Case{"BrakeFromForwardSpeed", -300, {kForward, 1}, 0, {}, 62, 0},
        Case{"BrakeFromReverseSpeed", 300, {kReverse, 1}, 0, {}, -62, 0},
        // Left of the start banner either pedal only brakes.
        Case{"LeftOfStartForward", -300, {kForward, 0}, 0, {.left_of_start = true}, 72, 0},
        Case{"LeftOfStartReverse", 300, {kReverse, 0}, 0, {.left_of_start = true}, -72, 0},
        Case{"LeftOfStartAtRest", 0, {kForward, 0}, 0, {.left_of_start = true}, 0, 0},
        // Past the end marker driving forward brakes after the pedal; reverse drives on.
        Case{"PastEndForward", -300, {kForward, 0}, 0, {.past_end = true}, 62, 0},
        Case{"PastEndReverse", 0, {kReverse, 0}, 0, {.past_end = true}, 10, 400},
        // Before any press only the idle rule acts: forward speed dies away.
        Case{"IdleForwardSpeedDiesAway", -300, {0, 0}, 0, {}, 10, 0},
        Case{"IdleAtRestOnLevelGround", 0, {0, 0}, 0, {}, 0, 0},
        Case{"IdleReverseSpeedIsKept", 200, {0, 0}, 0, {}, 0, 200},
        // The slope adds 9.81 x 80 x sin(slope) a second against the climb.
        Case{
            "ForwardUpASlope", 0, {kForward, 0}, 10, {}, -0.02f * (500 + 784.8f * 0.173648f), -400},
        Case{"ReverseUpASlope", 0, {kReverse, 0}, 10, {}, 0.02f * (500 - 784.8f * 0.173648f), 400},
        Case{"IdleOnASteepDownhillRollsForward",
             0,
             {0, 0},
             -45,
             {},
             0.02f * (500 - 784.8f * 0.7071068f),
             -400}),
    [](const auto& info) { return info.param.name; });

TEST(RoverTilt, AngleTurnsIntoASignedSlope) {
    struct {
        float tilt, slope;
    } cases[] = {{0, 0}, {10, 10}, {179, 179}, {180, -180}, {350, -10}, {359.5f, -0.5f}};
    for (auto c : cases)
        EXPECT_FLOAT_EQ(game::rover::slope_of(c.tilt), c.slope) << c.tilt;
}

} // namespace
