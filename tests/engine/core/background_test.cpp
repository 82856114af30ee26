/*
 * Hands small lambdas to eng::in_background and checks what get() gives back: a value, the
 * exception thrown inside, or the id of the thread that ran them.
 */
#include "engine/core/background.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>

namespace {

TEST(Background, GivesTheWorksResultAndItsException) {
    auto sum = eng::in_background([] { return 20 + 22; });
    EXPECT_EQ(sum.get(), 42);
    auto failing = eng::in_background([]() -> std::string { throw std::runtime_error("no"); });
    EXPECT_THROW(failing.get(), std::runtime_error);
    EXPECT_GE(eng::worker_threads(), 1);
}

TEST(Background, RunsOnAThreadOfItsOwnWhereThereAreThreads) {
    const auto caller = std::this_thread::get_id();
    auto ran_on = eng::in_background([] { return std::this_thread::get_id(); }).get();
    // Without threads the work has to run on the caller's, so both sides are then false.
    EXPECT_EQ(ran_on != caller, eng::kHasThreads);
}

} // namespace
