// Helpers that run every frame or every physics step must not allocate there: a timer ticked by
// the frame-rate counter, contact events, values published to the debug overlay each frame.
#include "framework/helpers/FPSDisplay.h"
#include "framework/helpers/Timer.h"
#include "tests/support/AllocationCounter.h"

#include <gtest/gtest.h>

namespace helper_allocations {

using Orvane::Helpers::FPSDisplay;
using Orvane::Helpers::Timer;

TEST(HelperAllocations, RaisingEventsAndRepublishingAValueAllocateNothing) {
    if (!COUNTED) GTEST_SKIP() << "allocations are not counted under the address sanitizer";
    Timer timer(1, true);
    float last = -1;
    int completions = 0, resets = 0;
    timer.OnUpdate.Add([&](float t) { last = t; });
    timer.OnComplete.Add([&] { ++completions; });
    timer.OnReset.Add([&] { ++resets; });
    FPSDisplay::ResetForTests();
    FPSDisplay::AddOrReplaceValue("BallCount", 0, 0);

    allocations = 0;
    counting = true;
    for (int frame = 0; frame < 100; ++frame) {
        timer.Tick(0.3f);
        FPSDisplay::AddOrReplaceValue("BallCount", frame, 0);
    }
    counting = false;

    EXPECT_EQ(allocations, 0);
    EXPECT_EQ(completions, 25);
    EXPECT_EQ(resets, 25);
    EXPECT_EQ(FPSDisplay::GetCustomValuesText(), "BallCount: 99");
    FPSDisplay::ResetForTests();
}

} // namespace helper_allocations
