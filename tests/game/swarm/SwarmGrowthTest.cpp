// Growing and shrinking the swarm in one call must place and pick balls exactly as one call per
// ball does: SetBallsAmount keeps a running centre and DespawnBall finds entries by id.
#include "engine/core/GameObject.h"
#include "tests/game/swarm/SwarmFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using swarm_testing::SwarmWorld;
using Places = std::vector<engine::Vector3>;

Places PlacesOf(SwarmController& swarm) {
    Places out;
    for (const auto& r : swarm.Balls()) out.push_back(r.Get() ? r.Get()->position() : engine::Vector3(-999));
    return out;
}

// A fresh world (same seed each time), `act` on its swarm, then where its balls are.
Places After(const std::function<void(SwarmController&)>& act) {
    SwarmWorld world;
    act(world.swarm());
    return PlacesOf(world.swarm());
}

TEST(SwarmGrowth, OneCallPlacesAndPicksAsOneCallPerBall) {
    Places grownAtOnce = After([](SwarmController& s) { s.SetBallsAmount(40); });
    Places grownOneByOne = After([](SwarmController& s) {
        while (s.BallCount() < 40) s.SpawnBall();
    });
    ASSERT_EQ(grownAtOnce.size(), 40u);
    EXPECT_EQ(grownAtOnce, grownOneByOne);

    Places shrunkAtOnce = After([](SwarmController& s) {
        s.SetBallsAmount(40);
        s.SetBallsAmount(15);
    });
    Places shrunkOneByOne = After([](SwarmController& s) {
        s.SetBallsAmount(40);
        while (s.BallCount() > 15) s.DespawnBall(nullptr);
    });
    ASSERT_EQ(shrunkAtOnce.size(), 15u);
    EXPECT_EQ(shrunkAtOnce, shrunkOneByOne);
}

TEST(SwarmGrowth, DespawnTakesTheNamedEntryOrAGoneOne) {
    SwarmWorld world;
    SwarmController& swarm = world.swarm();
    swarm.SetBallsAmount(5);
    engine::Transform* third = swarm.Balls()[2].Get();
    swarm.DespawnBall(third);
    ASSERT_EQ(swarm.BallCount(), 4);
    for (const auto& r : swarm.Balls()) EXPECT_NE(r.Id(), third->Id());
    EXPECT_TRUE(third->gameObject().destroyRequested());

    // Entries whose objects someone else removed: a random despawn takes one of them away.
    for (const auto& r : std::vector(swarm.Balls())) engine::DestroyImmediate(r.Get()->gameObject());
    swarm.DespawnBall(nullptr);
    EXPECT_EQ(swarm.BallCount(), 3);
}

} // namespace
