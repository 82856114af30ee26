/*
 * Checks the easing function at chosen times against known values, then at both ends of every
 * curve. The table allows 1e-4 of rounding, but the ends must be exactly 0 and 1. Only the end
 * check walks the whole enum, so a curve missing from the table is tested there alone.
 */
#include "../case_names.hpp"
#include "engine/tween/ease.hpp"

#include <gtest/gtest.h>

using eng::Ease;

namespace {

// The curve's name travels as text beside the enum value, since the case name is built from it.
struct Point {
    Ease curve;
    const char* name;
    float t;
    // May lie outside 0 to 1: out_elastic overshoots to 1.25 at 0.1.
    float expected;
};

class EaseCurves : public ::testing::TestWithParam<Point> {};

TEST_P(EaseCurves, ValueAtTime) {
    const Point& p = GetParam();
    EXPECT_NEAR(eng::ease(p.curve, p.t), p.expected, 1e-4f);
}

// Reference values of the standard curves.
INSTANTIATE_TEST_SUITE_P(Penner, EaseCurves,
                         ::testing::Values(Point{Ease::linear, "linear", 0.25f, 0.25f},
                                           Point{Ease::out_quad, "out_quad", 0.5f, 0.75f},
                                           Point{Ease::in_quad, "in_quad", 0.5f, 0.25f},
                                           Point{Ease::out_sine, "out_sine", 0.5f, 0.7071068f},
                                           Point{Ease::out_elastic, "out_elastic", 0.1f, 1.25f},
                                           Point{Ease::out_elastic, "out_elastic", 0.3f, 0.875f},
                                           Point{Ease::in_elastic, "in_elastic", 0.9f, -0.25f},
                                           Point{Ease::in_elastic, "in_elastic", 0.5f, -0.015625f},
                                           Point{Ease::out_bounce, "out_bounce", 0.5f, 0.765625f},
                                           Point{Ease::out_bounce, "out_bounce", 0.9f, 0.988125f},
                                           Point{Ease::in_out_quad, "in_out_quad", 0.25f, 0.125f}),
                         [](const auto& info) {
                             // The time keeps two cases of one curve apart, such as out_elastic at
                             // 0.1 and 0.3; GoogleTest needs unique names.
                             return test::identifier(std::string(info.param.name) + " at " +
                                                     test::number(info.param.t));
                         });

TEST(EaseEnds, EveryCurveStartsAtZeroAndEndsAtOne) {
    // Relies on the curves being numbered from 0 without gaps, with count after the last.
    for (int c = 0; c < static_cast<int>(Ease::count); ++c) {
        auto curve = static_cast<Ease>(c);
        EXPECT_EQ(eng::ease(curve, 0), 0) << c;
        EXPECT_EQ(eng::ease(curve, 1), 1) << c;
        EXPECT_EQ(eng::ease(curve, 2), 1) << "clamped past the end, curve " << c;
    }
}

} // namespace
