#include "engine/core/log.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

namespace {

// The same for the test and the process it starts (which runs the test anew), and apart for
// each build tree that runs it.
std::string log_path() {
    auto tree = std::hash<std::string>{}(std::filesystem::current_path().string());
    return (std::filesystem::temp_directory_path() / ("log_test_" + std::to_string(tree) + ".log"))
        .string();
}

void log_at_exit() {
    eng::log::info("written at exit");
}

// A thread of a library (the sound device's, left running to the end of the process) may
// write to the log while the process ends: the log is still there, and the line is kept.
TEST(Log, ALineWrittenWhileTheProcessEndsIsKept) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    std::string path = log_path();
    EXPECT_EXIT(
        {
            // Registered before the log's first use, so it runs after the log's own end.
            std::atexit(log_at_exit);
            eng::log::set_echo(false);
            eng::log::set_file(path);
            eng::log::info("written first");
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "[info] written first\n[info] written at exit\n");
    std::filesystem::remove(path);
}

} // namespace
