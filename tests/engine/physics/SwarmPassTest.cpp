// The swarm pass against Bullet: a swarm pulled together keeps the same shape with either, and
// with the pass on, every pair other than the swarm layer's with itself is still Bullet's.
#include "engine/physics/PhysicsWorld.h"
#include "tests/engine/physics/SwarmBodies.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace engine {
namespace {

using namespace swarm_testing;

constexpr float STEP = 0.02f;

struct Swarm {
    PhysicsWorld world;
    std::vector<BodyId> balls;

    // `balls` spheres of radius 0.5 scattered over a disc too small for them, flat on y = 0.5.
    Swarm(int count, bool pass) : world(PhysicsSettings{}, SwarmLayers()) {
        if (pass) world.SetSwarmLayer(BALL);
        std::mt19937 random(3);
        std::uniform_real_distribution<float> unit(0, 1);
        for (int i = 0; i < count; ++i) {
            float r = 8 * std::sqrt(unit(random)), a = 6.2831853f * unit(random);
            balls.push_back(AddBall(world, {r * std::cos(a), 0.5f, r * std::sin(a)}, static_cast<std::uint64_t>(i + 1),
                                    FREEZE_POSITION_Y));
        }
    }
    // Each step every ball heads for the swarm's centre, as the game's cohesion pulls it, at
    // `pull` times its distance a second.
    void Run(float seconds, float pull = 2) {
        for (int k = 0; k < static_cast<int>(seconds / STEP); ++k) {
            Vector3 centre(0);
            for (BodyId b : balls) centre += world.GetPosition(b);
            centre /= static_cast<float>(balls.size());
            for (BodyId b : balls) {
                Vector3 to = centre - world.GetPosition(b);
                to.y = 0;
                world.SetLinearVelocity(b, to * pull);
            }
            world.Step(STEP);
        }
    }
    float MeanNearest() const {
        double sum = 0;
        for (BodyId a : balls) {
            float best = 1e9f;
            for (BodyId b : balls)
                if (!(a == b)) best = std::min(best, glm::length(world.GetPosition(a) - world.GetPosition(b)));
            sum += best;
        }
        return static_cast<float>(sum / static_cast<double>(balls.size()));
    }
    float Span() const {
        float lo = 1e9f, hi = -1e9f;
        for (BodyId b : balls) {
            lo = std::min(lo, world.GetPosition(b).x);
            hi = std::max(hi, world.GetPosition(b).x);
        }
        return hi - lo;
    }
};

TEST(SwarmPass, A500BallSwarmAfterFiveSecondsHasTheSpreadBulletGivesIt) {
    Swarm bullet(500, false), pass(500, true);
    bullet.Run(5);
    pass.Run(5);
    float nearBullet = bullet.MeanNearest(), nearPass = pass.MeanNearest();
    EXPECT_NEAR(nearPass, nearBullet, 0.1f * nearBullet);
    EXPECT_NEAR(pass.Span(), bullet.Span(), 0.1f * bullet.Span());
    // The pull squeezes the swarm, but it stays a swarm: neither collapsed onto its centre.
    EXPECT_GT(nearBullet, 0.3f);
    EXPECT_GT(nearPass, 0.3f);
}

// A pile spawned on one spot in a walled channel, as a big gate or SetBallsAmount makes one: the
// pass pushes balls apart after Bullet's step, where walls cannot answer, so unless it respects
// what they touch it squeezes the pile's edge through them.
struct Channel {
    static constexpr float HALF_WIDTH = 6;  // inner faces of the walls, 0.5 thick like the track's
    Swarm swarm;

    Channel(int count, bool pass) : swarm(0, pass) {
        PhysicsWorld& w = swarm.world;
        // Pieces 25 long, as the track is laid.
        for (int piece = -4; piece < 4; ++piece) {
            float z = 25 * (static_cast<float>(piece) + 0.5f);
            auto user = static_cast<std::uint64_t>(1000 + 3 * (piece + 4));
            AddWall(w, {0, -0.25f, z}, {2 * HALF_WIDTH + 1, 0.5f, 25}, user);
            AddWall(w, {-HALF_WIDTH - 0.25f, 0.6f, z}, {0.5f, 1.2f, 25}, user + 1);
            AddWall(w, {HALF_WIDTH + 0.25f, 0.6f, z}, {0.5f, 1.2f, 25}, user + 2);
        }
        std::mt19937 random(5);
        std::uniform_real_distribution<float> unit(-1, 1);
        for (int i = 0; i < count; ++i)
            swarm.balls.push_back(AddBall(w, {unit(random), 0.5f, unit(random)}, static_cast<std::uint64_t>(i + 1),
                                          FREEZE_POSITION_Y));
    }
    float Widest() const {
        float widest = 0;
        for (BodyId b : swarm.balls) widest = std::max(widest, std::abs(swarm.world.GetPosition(b).x));
        return widest;
    }
    float Length() const {
        float lo = 1e9f, hi = -1e9f;
        for (BodyId b : swarm.balls) {
            lo = std::min(lo, swarm.world.GetPosition(b).z);
            hi = std::max(hi, swarm.world.GetPosition(b).z);
        }
        return hi - lo;
    }
};

// Without the walls' planes the pass pushed balls out to x = 10.7 with walls at 6.
TEST(SwarmPass, ADensePileInAWalledChannelStaysBetweenTheWalls) {
    // Pulled together as the game's cohesion pulls it, but gently: the pile's own push matters.
    Channel pass(600, true);
    pass.swarm.Run(3, 1);
    // A centre may sink into a wall a little while Bullet pushes it back, never out past its face.
    EXPECT_LT(pass.Widest(), Channel::HALF_WIDTH);
    // Held by the walls, the pile spreads along the channel and stays a swarm.
    EXPECT_GT(pass.Length(), 2 * Channel::HALF_WIDTH);
    EXPECT_GT(pass.swarm.MeanNearest(), 0.25f);
}

// A clump bursting out beside one wall, as a gate's new balls do beside the track's side: the
// pass moves balls far in one step, and however the wall stands it stops them at its face, and
// the floor stops those free to sink.
TEST(SwarmPass, AClumpBurstingBesideAWallStopsAtItsFaceHoweverTheWallStands) {
    struct Case {
        const char* name;
        float turn;       // about y, in degrees
        float thickness;
        BodyKind kind;
        bool flat;        // the balls held at y = 0.5, without gravity; else free and falling
    };
    const Case cases[] = {
        {"a thin wall", 0, 0.1f, BodyKind::Static, true},
        {"a wall turned 30 degrees", 30, 0.5f, BodyKind::Static, true},
        {"a kinematic wall", 0, 0.5f, BodyKind::Kinematic, true},
        {"balls free to rise and sink", 0, 0.1f, BodyKind::Static, false},
    };
    for (const Case& c : cases) {
        PhysicsWorld world(PhysicsSettings{}, SwarmLayers());
        world.SetSwarmLayer(BALL);
        const Quaternion turn = AngleAxis(c.turn, {0, 1, 0});
        const Vector3 out = turn * Vector3(1, 0, 0), face(-1, 0, 0);  // the wall's inner face
        AddWall(world, {0, -0.5f, 0}, {40, 1, 40}, 1000);
        AddWall(world, face - out * (c.thickness * 0.5f) + Vector3(0, 1, 0), {c.thickness, 2, 10}, 1001, turn, c.kind);
        // Thirty balls on a spot 0.3 clear of touching the wall.
        std::mt19937 random(7);
        std::uniform_real_distribution<float> unit(-0.25f, 0.25f);
        std::vector<BodyId> balls;
        for (int i = 0; i < 30; ++i)
            balls.push_back(AddBall(world, face + out * 0.8f + Vector3(unit(random), 0.5f, unit(random)),
                                    static_cast<std::uint64_t>(i + 1), c.flat ? FREEZE_POSITION_Y : CONSTRAINTS_NONE,
                                    !c.flat));
        float deepest = 1e9f, lowest = 1e9f;
        for (int k = 0; k < 25; ++k) {
            world.Step(STEP);
            for (BodyId b : balls) {
                deepest = std::min(deepest, glm::dot(world.GetPosition(b) - face, out));
                lowest = std::min(lowest, world.GetPosition(b).y);
            }
        }
        // A ball's surface may sink into the wall or the floor as far as Bullet lets it rest.
        EXPECT_GT(deepest, 0.48f) << c.name;
        EXPECT_GT(lowest, 0.45f) << c.name;
        // And the clump did burst: the pass moved its balls apart.
        float widest = 0;
        for (BodyId b : balls) widest = std::max(widest, glm::dot(world.GetPosition(b) - face, out));
        EXPECT_GT(widest, 3.0f) << c.name;
    }
}

TEST(SwarmPass, OtherPairsStayWithBulletAndTheSwarmsOwnPairsLeaveIt) {
    PhysicsWorld world(PhysicsSettings{}, SwarmLayers());
    world.SetSwarmLayer(BALL);
    BodyId a = AddBall(world, {0, 0.5f, 0}, 1), b = AddBall(world, {0.6f, 0.5f, 0}, 2);
    AddWall(world, {-1.1f, 0.5f, 0}, {1, 1, 1}, 3);
    std::vector<PhysicsEvent> seen;
    for (int i = 0; i < 10; ++i) {
        world.Step(STEP);
        seen.insert(seen.end(), world.Events().begin(), world.Events().end());
    }
    // The two balls were pushed apart by the pass, the first into the wall (0.1 away), which Bullet reports.
    EXPECT_GE(glm::length(world.GetPosition(b) - world.GetPosition(a)), 0.99f);
    EXPECT_EQ(world.SwarmPairCount(), 1u) << "the two balls, still near enough to touch";
    bool wallHit = false;
    for (const PhysicsEvent& e : seen) {
        EXPECT_FALSE(e.userA + e.userB == 3 && e.kind == PhysicsEventKind::CollisionBegin) << "a ball pair reached Bullet";
        wallHit |= e.kind == PhysicsEventKind::CollisionBegin && (e.userA == 3 || e.userB == 3);
    }
    EXPECT_TRUE(wallHit);
}

TEST(SwarmPass, QueriesStillFindTheSwarmAndItsPairsWithOthersEndAndComeBack) {
    PhysicsWorld world(PhysicsSettings{}, SwarmLayers());
    world.SetSwarmLayer(BALL);
    BodyId a = AddBall(world, {0, 0.5f, 1}, 1), b = AddBall(world, {3, 0.5f, 0}, 2);
    AddWall(world, {0, 0.5f, -1}, {4, 1, 1}, 3);
    world.Step(STEP);

    // Rays and overlaps see the swarm's balls though Bullet's tree does not hold them.
    WorldRayHit hit;
    ASSERT_TRUE(world.Raycast({-5, 0.5f, 1}, {1, 0, 0}, 20, 1u << BALL, hit));
    EXPECT_EQ(world.UserOf(hit.part), 1u);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    std::vector<PartId> found;
    EXPECT_EQ(world.OverlapSphere({3, 0.5f, 0}, 0.2f, 1u << BALL, found), 1u);
    EXPECT_EQ(world.UserOf(found.at(0)), 2u);

    // Touching the wall begins a contact; moving off ends it, and it begins again on the way back.
    auto events = [&](int steps) {
        std::vector<PhysicsEvent> seen;
        for (int i = 0; i < steps; ++i) {
            world.Step(STEP);
            seen.insert(seen.end(), world.Events().begin(), world.Events().end());
        }
        return seen;
    };
    auto count = [](const std::vector<PhysicsEvent>& seen, PhysicsEventKind kind) {
        return std::count_if(seen.begin(), seen.end(), [&](const PhysicsEvent& e) {
            return e.kind == kind && (e.userA == 3 || e.userB == 3);
        });
    };
    world.SetPose(a, {0, 0.5f, -0.05f}, Quaternion(1, 0, 0, 0));
    EXPECT_EQ(count(events(2), PhysicsEventKind::CollisionBegin), 1);
    world.SetPose(a, {0, 0.5f, 3}, Quaternion(1, 0, 0, 0));
    world.SetLinearVelocity(a, {0, 0, 0});
    EXPECT_EQ(count(events(2), PhysicsEventKind::CollisionEnd), 1);
    world.SetPose(a, {0, 0.5f, -0.05f}, Quaternion(1, 0, 0, 0));
    EXPECT_EQ(count(events(2), PhysicsEventKind::CollisionBegin), 1);

    // With the pass off, the balls' pairs with each other are Bullet's again.
    world.SetSwarmLayer(-1);
    world.SetPose(b, {0.6f, 0.5f, -0.05f}, Quaternion(1, 0, 0, 0));
    std::vector<PhysicsEvent> seen = events(2);
    EXPECT_EQ(world.SwarmPairCount(), 0u);
    EXPECT_TRUE(std::any_of(seen.begin(), seen.end(), [](const PhysicsEvent& e) {
        return e.kind == PhysicsEventKind::CollisionBegin && e.userA + e.userB == 3 && e.userA != 3 && e.userB != 3;
    }));
}

// Box queries find swarm balls from a grid of their own: it must answer exactly as a walk over
// every ball would, through balls taken out one by one, moved, and added between queries.
TEST(SwarmPass, OverlapQueriesFindExactlyTheSwarmBallsInsideThroughRemovalsAndMoves) {
    PhysicsWorld world(PhysicsSettings{}, SwarmLayers());
    world.SetSwarmLayer(BALL);
    std::vector<BodyId> balls;
    std::vector<std::uint64_t> users;
    for (int i = 0; i < 60; ++i) {
        balls.push_back(AddBall(world, {static_cast<float>(i % 10) * 1.5f, 0.5f, static_cast<float>(i / 10) * 1.5f},
                                static_cast<std::uint64_t>(i + 1), FREEZE_POSITION_Y));
        users.push_back(static_cast<std::uint64_t>(i + 1));
    }
    world.Step(STEP);
    auto check = [&](const char* when) {
        for (Vector3 at : {Vector3(0, 0.5f, 0), Vector3(6, 0.5f, 3.7f), Vector3(13.4f, 0.5f, 7.6f), Vector3(30, 0.5f, 30)})
            for (float radius : {0.3f, 1.2f, 4.1f}) {
                std::vector<std::uint64_t> expected;
                for (std::size_t k = 0; k < balls.size(); ++k)
                    if (glm::length(world.GetPosition(balls[k]) - at) < radius + 0.5f) expected.push_back(users[k]);
                std::vector<PartId> found;
                world.OverlapSphere(at, radius, 1u << BALL, found);
                std::vector<std::uint64_t> got;
                for (PartId p : found) got.push_back(world.UserOf(p));
                std::sort(expected.begin(), expected.end());
                std::sort(got.begin(), got.end());
                EXPECT_EQ(got, expected) << when << " at (" << at.x << ", " << at.z << ") radius " << radius;
            }
    };
    check("after a step");
    // Taken out between queries, without a step in between: the grid keeps the others.
    for (std::size_t k : {0u, 13u, 14u, 40u}) {
        world.DestroyBody(balls[k]);
        balls.erase(balls.begin() + static_cast<std::ptrdiff_t>(k));
        users.erase(users.begin() + static_cast<std::ptrdiff_t>(k));
        check("after a removal");
    }
    world.SetPose(balls[5], {6, 0.5f, 3.7f}, Quaternion(1, 0, 0, 0));
    check("after a move");
    balls.push_back(AddBall(world, {13.4f, 0.5f, 7.6f}, 100, FREEZE_POSITION_Y));
    users.push_back(100);
    check("after an addition");
}

// Overlapping balls far from each other take the pass's path for a scattered swarm, a close
// group the one for a swarm filling its box: a group comes out to the last bit the same either way.
TEST(SwarmPass, AGroupSeparatesTheSameWhetherTheSwarmIsPackedOrScattered) {
    auto run = [](bool farGroup) {
        PhysicsWorld world(PhysicsSettings{}, SwarmLayers());
        world.SetSwarmLayer(BALL);
        std::vector<BodyId> group;
        for (int i = 0; i < 12; ++i)
            group.push_back(AddBall(world, {0.3f * static_cast<float>(i % 4), 0.5f, 0.35f * static_cast<float>(i / 4)},
                                    static_cast<std::uint64_t>(i + 1), FREEZE_POSITION_Y));
        if (farGroup)
            for (int i = 0; i < 3; ++i) AddBall(world, {500.0f + 0.4f * static_cast<float>(i), 0.5f, 800}, 50u + i);
        for (int k = 0; k < 5; ++k) world.Step(STEP);
        std::vector<Vector3> at;
        for (BodyId b : group) at.push_back(world.GetPosition(b));
        return at;
    };
    std::vector<Vector3> packed = run(false), scattered = run(true);
    ASSERT_EQ(packed.size(), scattered.size());
    for (std::size_t k = 0; k < packed.size(); ++k) {
        EXPECT_EQ(packed[k], scattered[k]) << "ball " << k;
        for (std::size_t m = 0; m < k; ++m) EXPECT_GT(glm::length(packed[k] - packed[m]), 0.9f);
    }
}

} // namespace
} // namespace engine
