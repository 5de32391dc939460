// The input step runs every frame, and a drag sends pointer moves in nearly every one of them:
// handing the frame's events over must not allocate once the buffers have grown.
#include "engine/input/InputModule.h"
#include "tests/support/AllocationCounter.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// One frame of a drag: the finger moves, and now and then taps again.
void DragFrame(InputModule& input, std::int64_t frame) {
    input.Enqueue(InputEvent::Move(static_cast<float>(frame), 10));
    if (frame % 3 == 0) {
        input.Enqueue(InputEvent::Release());
        input.Enqueue(InputEvent::Press(static_cast<float>(frame), 20));
    }
    input.Step(frame);
}

TEST(InputAllocations, HandingOverQueuedEventsAllocatesNothingPerFrame) {
    if (!COUNTED) GTEST_SKIP() << "allocations are not counted under the address sanitizer";
    InputModule input;
    for (std::int64_t frame = 1; frame <= 10; ++frame) DragFrame(input, frame); // buffers grow here
    allocations = 0;
    counting = true;
    for (std::int64_t frame = 11; frame <= 100; ++frame) DragFrame(input, frame);
    counting = false;
    EXPECT_EQ(allocations, 0);
    EXPECT_TRUE(input.State().GetMouseButton(0));
}

} // namespace
} // namespace engine
