#include "../case_names.hpp"
#include "engine/backend/first_window_size.hpp"

#include <gtest/gtest.h>

namespace {

struct SizeCase {
    int usable_width, usable_height, title_bar;
    int width, height;
};

class FirstWindowSize : public ::testing::TestWithParam<SizeCase> {};

// The window and its title bar fit the usable area, at 16:9, as large as they can.
TEST_P(FirstWindowSize, IsTheLargest16By9ThatFitsUnderItsTitleBar) {
    const SizeCase& c = GetParam();
    const eng::WindowSize s = eng::first_window_size(c.usable_width, c.usable_height, c.title_bar);
    EXPECT_EQ(s.width, c.width);
    EXPECT_EQ(s.height, c.height);
}

INSTANTIATE_TEST_SUITE_P(
    Displays, FirstWindowSize,
    ::testing::Values(SizeCase{1280, 720 - 27, 40, 1160, 652}, // a 720-line laptop and its panel
                      SizeCase{1366, 740, 40, 1244, 699}, SizeCase{1920, 1040, 40, 1777, 999},
                      SizeCase{1000, 1000, 40, 1000, 562}, // narrow: the width decides
                      SizeCase{3840, 2160, 0, 3840, 2160}, // no title bar: the whole screen
                      SizeCase{200, 100, 40, 320, 180},    // smaller than anything playable
                      SizeCase{800, 20, 40, 320, 180}),    // nonsense bounds: still a window
    [](const auto& info) {
        const SizeCase& c = info.param;
        return std::to_string(c.usable_width) + "x" + std::to_string(c.usable_height) + "_bar" +
               std::to_string(c.title_bar);
    });

} // namespace
