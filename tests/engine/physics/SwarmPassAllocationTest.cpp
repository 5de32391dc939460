// The swarm pass runs every step: once its buffers have grown to the scene, a step of a swarm
// pressed against walls (its balls held by their planes every sweep) allocates nothing.
#include "engine/physics/PhysicsWorld.h"
#include "tests/support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

constexpr int BALL = 8, WALL = 12;

TEST(SwarmPassAllocations, AStepOfASwarmPressedOnAWallAllocatesNothing) {
    if (!COUNTED) GTEST_SKIP() << "allocations are not counted under the address sanitizer";
    CollisionLayers layers;
    for (int a = 0; a < LAYER_COUNT; ++a)
        for (int b = 0; b < LAYER_COUNT; ++b) {
            layers.SetCollides(a, b, false);
            layers.SetTriggers(a, b, false);
        }
    layers.SetCollides(BALL, BALL, true);
    layers.SetCollides(BALL, WALL, true);
    PhysicsWorld world(PhysicsSettings{}, layers);
    world.SetSwarmLayer(BALL);
    auto box = [&](Vector3 at, Vector3 size) {
        BodyDesc d;
        d.layer = WALL;
        d.position = at;
        BodyId id = world.CreateBody(d);
        ShapeDesc s;
        s.kind = ShapeKind::Box;
        s.size = size;
        world.AddPart(id, s, 1000);
    };
    box({0, -0.25f, 0}, {13, 0.5f, 80});
    box({6.25f, 0.6f, 0}, {0.5f, 1.2f, 80});
    std::vector<BodyId> balls;
    for (int i = 0; i < 150; ++i) {
        BodyDesc d;
        d.kind = BodyKind::Dynamic;
        d.layer = BALL;
        d.position = {static_cast<float>(i % 10) * 0.9f - 4, 0.5f, static_cast<float>(i / 10) * 0.9f - 7};
        d.useGravity = false;
        d.constraints = FREEZE_POSITION_Y;
        BodyId id = world.CreateBody(d);
        ShapeDesc s;
        s.kind = ShapeKind::Sphere;
        s.radius = 0.5f;
        world.AddPart(id, s, static_cast<std::uint64_t>(i + 1));
        balls.push_back(id);
    }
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
