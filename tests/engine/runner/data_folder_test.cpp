/*
 * Checks how a user data folder is picked from two strings, a data home and a home, either of
 * which may be null. Each row of the table goes through one parameterised test, which compares the
 * returned optional path with the expected one. An absolute data home wins, an absolute home is
 * the fallback, and otherwise there is no folder.
 */
#include "../case_names.hpp"
#include "engine/runner/data_folder.hpp"

#include <gtest/gtest.h>

namespace {

struct Case {
    const char* xdg_data_home;
    const char* home;
    std::optional<std::filesystem::path> folder;
};

class DataFolder : public ::testing::TestWithParam<Case> {};

TEST_P(DataFolder, FollowsTheXdgRules) {
    const Case& c = GetParam();
    EXPECT_EQ(eng::user_data_folder(c.xdg_data_home, c.home), c.folder)
        << (c.xdg_data_home ? c.xdg_data_home : "(unset)") << ", " << (c.home ? c.home : "(unset)");
}

INSTANTIATE_TEST_SUITE_P(
    Table, DataFolder,
    ::testing::Values(Case{"/data", "/home/kid", "/data"},
                      Case{nullptr, "/home/kid", "/home/kid/.local/share"},
                      Case{"", "/home/kid", "/home/kid/.local/share"},
                      // A relative XDG_DATA_HOME is ignored, not read from the current folder.
                      Case{"data", "/home/kid", "/home/kid/.local/share"},
                      Case{"data", nullptr, std::nullopt}, Case{nullptr, nullptr, std::nullopt},
                      Case{nullptr, "", std::nullopt}, Case{nullptr, "kid", std::nullopt}),
    [](const auto& info) {
        // Test names cannot hold a slash, so the words absolute and relative carry that
        // difference.
        auto said = [](const char* v) -> std::string {
            if (!v) return "unset";
            return *v == '/' ? std::string("absolute ") + v
                   : *v      ? std::string("relative ") + v
                             : "empty";
        };
        return test::identifier(std::string("data home ") + said(info.param.xdg_data_home) +
                                " home " + said(info.param.home));
    });

} // namespace
