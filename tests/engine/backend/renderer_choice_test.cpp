/*
 * Runs eng::draws_in_software over a table of settings and compares its answer with the expected
 * one; a row sets just the fields it is about and leaves the rest at their defaults.
 */
#include "engine/backend/renderer_choice.hpp"

#include <gtest/gtest.h>

namespace {

struct Case {
    const char* what;
    eng::RendererSetting setting;
    bool software;
};

TEST(RendererChoice, SoftwareWhereOpenGlWouldDrawInSoftwareOrWhenAskedFor) {
    // Two rows show which rule wins: "opengl" asked for by name gives false even with Mesa's
    // switch at "1" and no graphics device, while an empty ask leaves the missing device to
    // decide, giving true.
    const Case cases[] = {
        {"a graphics card and nothing asked", {}, false},
        {"no graphics device", {.graphics_device = false}, true},
        {"Mesa told to draw in software", {.mesa_software = "1"}, true},
        {"Mesa's switch left off", {.mesa_software = "0"}, false},
        {"Mesa's switch set false", {.mesa_software = "false"}, false},
        {"Mesa's switch empty", {.mesa_software = ""}, false},
        {"a software driver named", {.gallium_driver = "llvmpipe"}, true},
        {"a hardware driver named", {.gallium_driver = "radeonsi"}, false},
        {"OpenGL asked for by name",
         {.asked_driver = "opengl", .mesa_software = "1", .graphics_device = false},
         false},
        {"the software renderer asked for", {.asked_driver = "software"}, true},
        {"an empty ask counts for nothing", {.asked_driver = "", .graphics_device = false}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(eng::draws_in_software(c.setting), c.software) << c.what;
}

} // namespace
