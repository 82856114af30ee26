#include "engine/core/function.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using eng::Function;

// A copy holds a callable of its own, a move hands it over, and each callable is destroyed
// once: the type descriptions copy their fields into every template's copy.
TEST(Function, CopiesAreIndependentAndEachCallableIsDestroyedOnce) {
    auto alive = std::make_shared<int>(0);
    {
        Function<int()> counter = [alive, n = 0]() mutable { return ++n; };
        EXPECT_EQ(alive.use_count(), 2);
        EXPECT_EQ(counter(), 1);
        Function<int()> copy = counter;
        EXPECT_EQ(alive.use_count(), 3);
        EXPECT_EQ(copy(), 2) << "the copy starts from the state it was copied in";
        EXPECT_EQ(counter(), 2) << "and does not share it";
        Function<int()> moved = std::move(counter);
        EXPECT_FALSE(counter);
        EXPECT_EQ(moved(), 3);
        EXPECT_EQ(alive.use_count(), 3);
        copy = moved; // the callable it held goes
        EXPECT_EQ(alive.use_count(), 3);
        EXPECT_EQ(copy(), 4);
        copy = nullptr;
        EXPECT_EQ(alive.use_count(), 2);
    }
    EXPECT_EQ(alive.use_count(), 1);
}

// Arguments reach the callable as they are given (references stay references), results come
// back, and an empty one fails as std::function does instead of calling nothing.
TEST(Function, PassesReferencesAndResultsAndAnEmptyOneThrows) {
    Function<void(std::string&, const std::string&)> append =
        [](std::string& to, const std::string& what) { to += what; };
    std::string text = "moon";
    append(text, "walk");
    EXPECT_EQ(text, "moonwalk");
    Function<std::unique_ptr<int>(int)> make = [](int v) { return std::make_unique<int>(v); };
    EXPECT_EQ(*make(7), 7);
    Function<void()> empty;
    EXPECT_FALSE(empty);
    EXPECT_THROW(empty(), std::bad_function_call);
}

} // namespace
