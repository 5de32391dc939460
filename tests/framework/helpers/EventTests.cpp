/*
 * Checks that handlers added or removed during a raise take effect only from the next one, and
 * that an empty handler is refused with id 0.
 */
#include "framework/helpers/Event.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Orvane::Helpers::Event;

TEST(Event, HandlersRunInOrderAndChangesDuringARaiseApplyFromTheNext) {
    Event<int> e;
    std::vector<int> calls;
    int second = 0;
    e.Add([&](int v) {
        calls.push_back(v);
        e.Remove(second);
        e.Add([&](int w) { calls.push_back(100 + w); });
    });
    second = e.Add([&](int v) { calls.push_back(10 + v); });
    EXPECT_EQ(e.Add({}), 0);
    e.Invoke(1);
    EXPECT_EQ(calls, (std::vector<int>{1, 11}));
    // Still two: the raise took out the second handler and put in a new one.
    EXPECT_EQ(e.Count(), 2);
    e.Remove(12345);
    EXPECT_EQ(e.Count(), 2);
}

} // namespace
