// Which SVGs count as one rectangle of one colour: those are rasterised a few pixels large,
// so one that is not would be drawn as a blur of a few pixels.

#include "../support.hpp"

#include "engine/render/image_files.hpp"

namespace {

// One SVG of the table and the expected answer. The name also becomes part of the test's name, so
// it must be unique and hold only letters, digits and underscores.
struct RectangleCase {
    const char* name;
    const char* root;  // the attributes of the root element
    const char* shape; // what it holds
    bool one_rectangle;
};

class OneRectangle : public ::testing::TestWithParam<RectangleCase> {};

TEST_P(OneRectangle, OnlyAPlainFillOverTheWholeViewCounts) {
    const RectangleCase& c = GetParam();
    // Every case gets its own directory, so all of them can use the same file name.
    test::TempDir dir;
    dir.write("sprites/curtain.svg", std::string("<svg xmlns=\"http://www.w3.org/2000/svg\" ") +
                                         c.root + ">\n" + c.shape + "\n</svg>\n");
    auto file = eng::find_image(dir.path(), "curtain");
    // Stops here if the image was not found, since the next line dereferences the result.
    ASSERT_TRUE(file);
    EXPECT_EQ(eng::is_one_rectangle(*file), c.one_rectangle);
}

constexpr const char* kView = R"(width="100px" height="50px" viewBox="0 0 100 50")";

// Some rejected cases do fill the view: the percent sizes do, and so does the circle, whose radius
// 80 exceeds the 55.9 from its centre to a corner. Only a plain rectangle in plain numbers is
// accepted. Overhanging passes, since -5 to 105 and -5 to 55 cover 100 x 50. With the view
// starting at x = 10 it ends at 110, so a rectangle ending at 100 falls short. The gradient needs
// the svg delimiter because its text contains a bracket followed by a quote, which would end a
// plain raw string.
INSTANTIATE_TEST_SUITE_P(
    Table, OneRectangle,
    ::testing::Values(
        RectangleCase{"plain", kView, R"(<rect width="100" height="50" fill="#000000"/>)", true},
        RectangleCase{"sized_by_width_and_height", R"(width="100" height="50")",
                      R"(<rect width="100" height="50" fill="navy"/>)", true},
        RectangleCase{"overhanging", kView,
                      R"(<rect x="-5" y="-5" width="110" height="60" fill="#123"/>)", true},
        RectangleCase{"short_of_the_view", kView, R"(<rect width="100" height="49" fill="#000"/>)",
                      false},
        RectangleCase{"moved_off_the_origin", kView,
                      R"(<rect x="1" width="100" height="50" fill="#000"/>)", false},
        RectangleCase{"view_off_the_origin", R"(width="100" height="50" viewBox="10 0 100 50")",
                      R"(<rect width="100" height="50" fill="#000"/>)", false},
        RectangleCase{"in_percent", kView, R"(<rect width="100%" height="100%" fill="#000"/>)",
                      false},
        RectangleCase{"stroked", kView,
                      R"(<rect width="100" height="50" fill="#000" stroke="#fff"/>)", false},
        RectangleCase{"rounded", kView, R"(<rect width="100" height="50" rx="8" fill="#000"/>)",
                      false},
        RectangleCase{"translucent", kView,
                      R"(<rect width="100" height="50" fill="#000" opacity="0.5"/>)", false},
        RectangleCase{"translucent_root", R"(width="100" height="50" opacity="0.5")",
                      R"(<rect width="100" height="50" fill="#000"/>)", false},
        RectangleCase{"a_gradient", kView,
                      R"svg(<rect width="100" height="50" fill="url(#sky)"/>)svg", false},
        RectangleCase{"no_fill", kView, R"(<rect width="100" height="50" fill="none"/>)", false},
        RectangleCase{"two_shapes", kView,
                      R"(<rect width="100" height="50" fill="#000"/><circle r="5"/>)", false},
        RectangleCase{"a_circle", kView, R"(<circle cx="50" cy="25" r="80" fill="#000"/>)", false}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
