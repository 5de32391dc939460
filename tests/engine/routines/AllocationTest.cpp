// Waiting routines must cost no allocation per frame: the frame loop runs thousands of them.
#include "engine/routines/Routines.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/TestContext.h"

#include <gtest/gtest.h>

namespace allocation_tests {

class Idle : public engine::Component {};

engine::Routine EveryFrame() {
    for (;;) co_await engine::WaitForFrame{};
}

engine::Routine Seconds() {
    for (;;) {
        co_await engine::WaitForSeconds{0.05f};
        co_await engine::WaitForEndOfFrame{};
    }
}

long AllocationsIn(testing_support::TestContext& ctx, int frames) {
    allocations = 0;
    counting = true;
    ctx.Step(frames);
    counting = false;
    return allocations;
}

TEST(RoutineAllocations, WaitingAndResumingAllocateNothingPerFrame) {
    if (!COUNTED) GTEST_SKIP() << "allocations are not counted under the address sanitizer";
    testing_support::TestContext ctx;
    Idle& host = ctx.scene().CreateObject("Host").AddComponent<Idle>();
    ctx.Step(3);
    long baseline = AllocationsIn(ctx, 30);  // the rest of the frame loop, for comparison
    for (int i = 0; i < 200; ++i) {
        engine::StartCoroutine(host, EveryFrame());
        engine::StartCoroutine(host, Seconds());
    }
    ctx.Step(3);
    EXPECT_EQ(AllocationsIn(ctx, 30), baseline);
}

} // namespace allocation_tests
