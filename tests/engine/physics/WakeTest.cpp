// A body whose shape changes or which goes wakes the sleeping balls its box touches, and only
// those: one change at a time, and a batch of many as a swarm popping in or a gate makes.
#include "engine/physics/PhysicsWorld.h"
#include "tests/engine/physics/SwarmBodies.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace engine {
namespace {

using namespace swarm_testing;

constexpr int BALLS = 80;
constexpr float SPACING = 1.02f;  // a sphere's box reaches its neighbours', not the next ones'

ShapeDesc Sphere() {
    ShapeDesc s;
    s.kind = ShapeKind::Sphere;
    s.radius = 0.5f;
    return s;
}

// A row of balls on the swarm layer at rest on a floor, asleep.
struct SleepingRow {
    PhysicsWorld world{PhysicsSettings{}, SwarmLayers()};
    std::vector<BodyId> balls;
    std::vector<PartId> parts;

    SleepingRow() {
        world.SetSwarmLayer(BALL);
        AddWall(world, {BALLS * SPACING / 2, -0.5f, 0}, {BALLS * SPACING + 4, 1, 4}, 1000);
        for (int i = 0; i < BALLS; ++i) {
            BodyDesc d;
            d.kind = BodyKind::Dynamic;
            d.layer = BALL;
            d.position = {static_cast<float>(i) * SPACING, 0.5f, 0};
            balls.push_back(world.CreateBody(d));
            parts.push_back(world.AddPart(balls.back(), Sphere(), static_cast<std::uint64_t>(i + 1)));
        }
        for (int i = 0; i < 200; ++i) world.Step(0.02f);
    }
    std::set<int> Awake() const {
        std::set<int> awake;
        for (int i = 0; i < BALLS; ++i)
            if (world.IsAlive(parts[static_cast<std::size_t>(i)]) && !world.IsSleeping(balls[static_cast<std::size_t>(i)]))
                awake.insert(i);
        return awake;
    }
};

TEST(Wake, ChangedAndRemovedBodiesWakeTheirNeighboursOnly) {
    std::vector<int> every4th, every4thFrom1;
    for (int i = 0; i < BALLS; i += 4) {
        every4th.push_back(i);
        every4thFrom1.push_back(i + 1);
    }
    struct Case {
        const char* what;
        std::vector<int> changed, removed;
    } cases[] = {
        {"one new shape", {10}, {}},
        {"one ball gone", {}, {30}},
        {"a batch of new shapes", every4th, {}},
        {"a batch gone", {}, every4thFrom1},
    };
    for (const Case& c : cases) {
        SleepingRow row;
        ASSERT_TRUE(row.Awake().empty()) << c.what << ": the row fell asleep";
        std::set<int> expected;
        auto neighbours = [&](int i) {
            for (int n : {i - 1, i + 1})
                if (n >= 0 && n < BALLS) expected.insert(n);
        };
        for (int i : c.changed) {
            row.world.SetPartShape(row.parts[static_cast<std::size_t>(i)], Sphere());
            expected.insert(i);
            neighbours(i);
        }
        for (int i : c.removed) {
            row.world.DestroyBody(row.balls[static_cast<std::size_t>(i)]);
            neighbours(i);
        }
        for (int i : c.removed) expected.erase(i);
        EXPECT_EQ(row.Awake(), expected) << c.what;
    }
}

} // namespace
} // namespace engine
