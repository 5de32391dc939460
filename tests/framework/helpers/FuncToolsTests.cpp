/*
 * Checks a throttle that runs its callback at most once per interval and up to a total count,
 * dropping the calls in between. Its state is shared by copies of the wrapper and has to survive
 * the wrapper being destroyed from inside its own callback. The throttle goes by engine time, so
 * these tests set up a context first and step its clock between calls.
 */
#include "framework/helpers/FuncTools.h"

#include "tests/support/TestContext.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Orvane::Helpers::FuncTools;

TEST(FuncTools, ThrottlePassesFirstThenOncePerIntervalUpToTheLimit) {
    testing_support::TestContext ctx;
    std::vector<float> passedAt;
    auto throttled = FuncTools::Throttle([&] { passedAt.push_back(ctx.engine().time().timeSinceLevelLoad()); }, 1, 2);
    // Called every frame of 0.25 s for 5 s.
    for (int frame = 0; frame < 20; ++frame) {
        ctx.Step(1, 0.25f);
        throttled();
    }
    // The first call passes at 0.25 and the next a full second later at 1.25; the limit of 2 then
    // stops all calls up to 5 s.
    EXPECT_EQ(passedAt, (std::vector<float>{0.25f, 1.25f}));
}

// A one-shot handler that clears itself once it has run: the wrapper is destroyed inside its own call.
TEST(FuncTools, AWrapperClearedByItsOwnCallbackFinishesTheCall) {
    testing_support::TestContext ctx;
    int calls = 0;
    std::function<void()> once;
    once = FuncTools::Throttle([&] {
        ++calls;
        once = nullptr;
    }, 1, 5);
    once();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(once);
}

TEST(FuncTools, ThrottleWithZeroRepeatsNeverCallsAndCopiesShareTheCount) {
    testing_support::TestContext ctx;
    int calls = 0;
    auto never = FuncTools::Throttle([&] { ++calls; }, 0, 0);
    never();
    never();
    EXPECT_EQ(calls, 0);

    // With interval 0 time holds nothing back, so only the limit of 1, counted across both copies,
    // can stop the second call.
    auto once = FuncTools::Throttle([&] { ++calls; }, 0, 1);
    auto copy = once;
    once();
    copy();
    EXPECT_EQ(calls, 1);
}

TEST(FuncTools, ThrottleForwardsArgumentsAndDropsCallsItHoldsBack) {
    testing_support::TestContext ctx;
    std::vector<std::string> seen;
    auto throttled = FuncTools::Throttle<int, const std::string&, float>(
        [&](int a, const std::string& b, float c) { seen.push_back(std::to_string(a) + b + std::to_string(c)); }, 0.5f,
        10);
    ctx.Step(1, 0.25f);
    throttled(1, "a", 0.5f);
    throttled(2, "b", 0.5f);  // same frame: held back, and never delivered later
    // The clock goes from 0.25 to 0.75, exactly one interval of 0.5 after the last pass, which is
    // already enough.
    ctx.Step(2, 0.25f);
    throttled(3, "c", 1.5f);
    EXPECT_EQ(seen, (std::vector<std::string>{"1a" + std::to_string(0.5f), "3c" + std::to_string(1.5f)}));
}

TEST(FuncTools, IdentityReturnsItsArgument) {
    EXPECT_EQ(FuncTools::Identity(42), 42);
    EXPECT_EQ(FuncTools::Identity(std::string("x")), "x");
}

} // namespace
