// Sounds start per ball (a pop for each one that bursts): starting a voice must not allocate.
#include "engine/audio/NullAudioDevice.h"
#include "tests/support/AllocationCounter.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(AudioAllocations, StartingVoicesOnTheNullDeviceAllocatesNothing) {
    if (!COUNTED) GTEST_SKIP() << "allocations are not counted under the address sanitizer";
    auto clip = std::make_shared<const AudioClip>("pop", AudioFormat{}, std::vector<std::int16_t>(4410 * 2));
    NullAudioDevice device(AudioFormat{}, 4);
    device.Play(clip, 1, false, 128); // the scratch list grows here
    allocations = 0;
    counting = true;
    // More starts than channels: free channels first, then the oldest voice gives way.
    for (int i = 0; i < 20; ++i) {
        device.Play(clip, 1, false, 128);
        device.Update(0.02);
    }
    counting = false;
    EXPECT_EQ(allocations, 0);
}

} // namespace
} // namespace engine
