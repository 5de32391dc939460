// The swarm pass runs every step: once its buffers have grown to the scene, a step of a swarm
// pressed against walls (its balls held by their planes every sweep) allocates nothing.
#include "engine/physics/PhysicsWorld.h"
#include "tests/engine/physics/SwarmBodies.h"
#include "tests/support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

using namespace swarm_testing;

TEST(SwarmPassAllocations, AStepOfASwarmPressedOnAWallAllocatesNothing) {
    if (!COUNTED) GTEST_SKIP() << "allocations are not counted under the address sanitizer";
    PhysicsWorld world(PhysicsSettings{}, SwarmLayers());
    world.SetSwarmLayer(BALL);
    AddWall(world, {0, -0.25f, 0}, {13, 0.5f, 80}, 1000);
    AddWall(world, {6.25f, 0.6f, 0}, {0.5f, 1.2f, 80}, 1001);
    std::vector<BodyId> balls;
    for (int i = 0; i < 150; ++i)
        balls.push_back(AddBall(world, {static_cast<float>(i % 10) * 0.9f - 4, 0.5f, static_cast<float>(i / 10) * 0.9f - 7},
                                static_cast<std::uint64_t>(i + 1), FREEZE_POSITION_Y));
    // Every step the balls head for the wall, so the pile stays pressed against it.
    auto step = [&] {
        for (BodyId b : balls) world.SetLinearVelocity(b, {3, 0, 0});
        world.Step(0.02f);
    };
    for (int k = 0; k < 400; ++k) step();  // the pile settles and the buffers grow to it here
    allocations = 0;
    counting = true;
    for (int k = 0; k < 50; ++k) step();
    counting = false;
    EXPECT_EQ(allocations, 0);
    EXPECT_GT(world.SwarmPairCount(), 100u) << "a packed pile";
    // Held by the wall (its face at x = 6), give or take what Bullet lets a ball sink.
    for (BodyId b : balls) EXPECT_LT(world.GetPosition(b).x, 5.55f);
}

} // namespace
} // namespace engine
