/*
 * Pins down the order of events in an observable value and in the delegate it announces changes
 * through. Handlers append to a list of strings, so order, arguments and the value held at the
 * time of the call are compared together.
 */
#include "framework/states/Value.h"

#include "framework/states/GameState.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Orvane::GameStateManagement::GameState;
using Orvane::Helpers::Value;

TEST(ValueTest, AChangeIsStoredFirstThenAnnouncedWithNewAndPrevious) {
    Value<GameState> v(GameState::ENTRY);
    std::vector<std::string> seen;
    v.changed += [&](GameState a, GameState b) {
        seen.push_back(std::to_string(int(a)) + "<-" + std::to_string(int(b)) + " holding " + std::to_string(int(v._())));
    };
    v._(GameState::ENTRY);
    EXPECT_TRUE(seen.empty()) << "writing the held value changes nothing";
    v._(GameState::SHOP);
    v._(GameState::SHOP);
    v._(GameState::MAIN_MENU);
    EXPECT_EQ(seen, (std::vector<std::string>{"500<-0 holding 500", "100<-500 holding 100"}));
    EXPECT_EQ(v.changed.Count(), 2) << "the shared do-nothing callable and ours";
}

TEST(DelegateTest, RemovingTakesTheLastEqualCallableAndARaiseKeepsItsList) {
    Orvane::Delegate<int> d;
    std::vector<std::string> calls;
    Orvane::Delegate<int>::Callable a = [&](int i) { calls.push_back("a" + std::to_string(i)); };
    Orvane::Delegate<int>::Callable b = [&](int i) {
        calls.push_back("b" + std::to_string(i));
        d -= a;
    };
    d += a;
    d += b;
    d += a;
    d += nullptr;
    EXPECT_EQ(d.Count(), 3);
    // The list is a, b, a. During this raise b removes the last a, yet that a still runs because
    // the raise keeps its list. The next raise sees a, b and removes the remaining a, leaving one
    // callable.
    d(1);
    d(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "a1", "a2", "b2"}));
    EXPECT_EQ(d.Count(), 1);
}

} // namespace
