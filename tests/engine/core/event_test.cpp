/*
 * Checks that Event calls its listeners in the order they subscribed and that unsubscribing an id
 * silences that listener alone: "ab", then "b".
 */
#include "engine/core/event.hpp"

#include <gtest/gtest.h>
#include <string>

namespace {

TEST(Event, RaisesListenersInOrderUntilUnsubscribed) {
    eng::Event event;
    event.raise(); // nobody listens: nothing happens
    std::string seen;
    int a = event.subscribe([&] { seen += "a"; });
    event.subscribe([&] { seen += "b"; });
    event.raise();
    event.unsubscribe(a);
    event.raise();
    EXPECT_EQ(seen, "abb");
}

} // namespace
