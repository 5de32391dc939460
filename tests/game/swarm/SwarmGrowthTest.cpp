// The swarm's bookkeeping must answer as plain lookups would: growing and shrinking it in one
// call places and picks balls as one call per ball does (SetBallsAmount keeps a running centre,
// DespawnBall finds entries by id), and the components it remembers per ball follow the objects.
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "game/swarm/IBall.h"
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

TEST(SwarmGrowth, RememberedPartsFollowTheBallsObjects) {
    SwarmWorld world;
    SwarmController& swarm = world.swarm();
    swarm.SetBallsAmount(3);
    auto object = [&](std::size_t i) -> engine::GameObject& { return swarm.Balls()[i].Get()->gameObject(); };
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(swarm.BallBody(i), object(i).GetComponent<engine::Rigidbody>());
        EXPECT_EQ(swarm.BallBehaviour(i), object(i).GetComponent<IBall>());
    }

    // A body taken away and another added: the answer is the one there now.
    engine::DestroyImmediate(*swarm.BallBody(0));
    EXPECT_EQ(swarm.BallBody(0), nullptr);
    auto& added = object(0).AddComponent<engine::Rigidbody>();
    EXPECT_EQ(swarm.BallBody(0), &added);

    // After a despawn the entries still line up with the balls.
    swarm.DespawnBall(swarm.Balls()[0].Get());
    ASSERT_EQ(swarm.BallCount(), 2);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(swarm.BallBody(i), object(i).GetComponent<engine::Rigidbody>());
        EXPECT_EQ(swarm.BallBehaviour(i), object(i).GetComponent<IBall>());
    }
}

} // namespace
