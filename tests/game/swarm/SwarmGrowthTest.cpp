// The swarm's bookkeeping must answer as plain lookups would: growing and shrinking it in one
// call places and picks balls as one call per ball does (SetBallsAmount keeps a running centre,
// DespawnBall finds entries by id), and the components it remembers per ball follow the objects.
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "game/swarm/Ball.h"
#include "game/swarm/IBall.h"
#include "tests/game/swarm/SwarmFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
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
    // The same for the behaviour: none at all, then a new one.
    engine::DestroyImmediate(*object(1).GetComponent<BallBehaviour>());
    EXPECT_EQ(swarm.BallBehaviour(1), nullptr);
    auto& behaviour = object(1).AddComponent<Ball>();
    EXPECT_EQ(swarm.BallBehaviour(1), static_cast<IBall*>(&behaviour));

    // After a despawn the entries still line up with the balls.
    swarm.DespawnBall(swarm.Balls()[0].Get());
    ASSERT_EQ(swarm.BallCount(), 2);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(swarm.BallBody(i), object(i).GetComponent<engine::Rigidbody>());
        EXPECT_EQ(swarm.BallBehaviour(i), object(i).GetComponent<IBall>());
    }
}

// The track as it is laid, in pieces 25 long: floor, and side walls with their inner faces at ±10.5.
std::string Track() {
    std::string pieces;
    for (int piece = -2; piece < 2; ++piece) {
        std::string z = std::to_string(25 * piece + 12.5);
        auto box = [&](const char* name, const char* layer, const char* x, const char* y, const char* scale) {
            return std::string(R"({"name": ")") + name + R"(", "layer": ")" + layer + R"(", "position": [)" + x +
                   ", " + y + ", " + z + R"(], "scale": )" + scale +
                   R"(, "components": [{"type": "BoxCollider", "size": [1, 1, 1]}]})";
        };
        if (!pieces.empty()) pieces += ", ";
        pieces += box("Floor", "Track", "0", "-0.25", "[20, 0.5, 25]") + ", " +
                  box("WallR", "Obstacle", "10.75", "0.6", "[0.5, 1.2, 25]") + ", " +
                  box("WallL", "Obstacle", "-10.75", "0.6", "[0.5, 1.2, 25]");
    }
    return pieces;
}

// A big gate's new balls all come on the swarm's centre: the pile bursts, and the walls hold it.
TEST(SwarmGrowth, ABigGrowthOnTheTrackStaysBetweenItsWalls) {
    SwarmWorld world(Track());
    world.swarm().SetBallsAmount(800);
    // On the track, as the swarm's movement brings new balls down to it.
    for (const auto& r : world.swarm().Balls()) {
        engine::Vector3 p = r.Get()->position();
        r.Get()->SetPosition({p.x, 0.5f, p.z});
    }
    float widest = 0, lo = 1e9f, hi = -1e9f;
    for (int frame = 0; frame < 100; ++frame) {
        world.Step();
        for (const auto& r : world.swarm().Balls())
            if (const engine::Transform* t = r.Get()) widest = std::max(widest, std::abs(t->position().x));
    }
    for (const auto& r : world.swarm().Balls()) {
        lo = std::min(lo, r.Get()->position().z);
        hi = std::max(hi, r.Get()->position().z);
    }
    ASSERT_EQ(world.swarm().BallCount(), 800);
    // A ball's centre stays a radius inside a wall's face, give or take what Bullet lets it sink.
    EXPECT_LT(widest, 10.05f);
    EXPECT_GT(hi - lo, 25.0f) << "held at the sides, the pile spreads along the track";
}

} // namespace
