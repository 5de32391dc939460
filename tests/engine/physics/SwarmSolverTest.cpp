// The swarm solver: its spheres rest without overlapping, walls and obstacles hold them, they push
// dynamic bodies and are pushed by kinematic ones, triggers and contacts reach the world's events
// as Bullet's do, and a body moves between the solver and Bullet with its pose and velocity.
#include "engine/physics/PhysicsWorld.h"
#include "tests/engine/physics/SwarmBodies.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <tuple>
#include <vector>

namespace engine {
namespace {

using namespace swarm_testing;

constexpr float STEP = 0.02f;

struct Swarm {
    PhysicsWorld world;
    std::vector<BodyId> balls;

    // `balls` spheres of radius 0.5 scattered over a disc too small for them, flat on y = 0.5.
    Swarm(int count, SwarmSolverKind kind, const PhysicsSettings& settings = {}) : world(settings, SwarmLayers()) {
        world.SetSwarmLayer(BALL, kind);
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

// Pulled together hard, as the game's cohesion never pulls, the spheres still rest on each other
// rather than in each other, where Bullet's contacts give way: given the sweeps a pile a dozen
// balls deep needs to pass a push through (the game's four take one of a settled swarm's steps).
TEST(SwarmSolver, APulledSwarmRestsWithoutOverlapping) {
    PhysicsSettings deep;
    deep.swarmIterations = 16;
    Swarm solver(500, SwarmSolverKind::Solver, deep), bullet(500, SwarmSolverKind::Bullet);
    solver.Run(5);
    bullet.Run(5);
    EXPECT_GT(solver.MeanNearest(), 0.9f);
    EXPECT_LT(solver.MeanNearest(), 1.1f) << "and it stays a pile";
    EXPECT_LT(bullet.MeanNearest(), solver.MeanNearest());
    EXPECT_GT(solver.world.SwarmPairCount(), 500u);
    EXPECT_EQ(solver.world.SwarmSphereCount(), 500u);
    EXPECT_EQ(bullet.world.SwarmSphereCount(), 0u);
}

// A pile spawned on one spot in a walled channel: thousands of overlapping spheres bursting apart
// push the pile's edge at the walls far harder than anything in a level does.
struct Channel {
    static constexpr float HALF_WIDTH = 6;  // inner faces of the walls, 0.5 thick like the track's
    Swarm swarm;

    explicit Channel(int count) : swarm(0, SwarmSolverKind::Solver) {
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

void PileStaysBetweenTheWalls(int count) {
    {
        Channel channel(count);
        Swarm& swarm = channel.swarm;
        float widest = 0;
        // Pulled together as the game's cohesion pulls it, but gently: the pile's own push matters.
        for (int k = 0; k < 100; ++k) {
            swarm.Run(STEP, 1);
            widest = std::max(widest, channel.Widest());
        }
        // A centre stays a radius inside a wall's face, every step.
        EXPECT_LE(widest, Channel::HALF_WIDTH - 0.5f + 1e-3f) << count << " balls";
        // Held by the walls, the pile spreads along the channel and stays a swarm.
        EXPECT_GT(channel.Length(), 2 * Channel::HALF_WIDTH) << count << " balls";
    }
}

TEST(SwarmSolver, ADensePileOf600InAWalledChannelNeverPassesTheWalls) { PileStaysBetweenTheWalls(600); }
TEST(SwarmSolver, ADensePileOf5000InAWalledChannelNeverPassesTheWalls) { PileStaysBetweenTheWalls(5000); }

// A clump bursting out beside one wall: the solver moves balls far in one step, and however the
// wall stands it stops them at its face, and the floor stops those free to sink.
TEST(SwarmSolver, AClumpBurstingBesideAWallStopsAtItsFaceHoweverTheWallStands) {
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
        // No ball's surface sinks into the wall or the floor.
        EXPECT_GT(deepest, 0.499f) << c.name;
        EXPECT_GT(lowest, 0.499f) << c.name;
        // And the clump did burst: the solver moved its balls apart.
        float widest = 0;
        for (BodyId b : balls) widest = std::max(widest, glm::dot(world.GetPosition(b) - face, out));
        EXPECT_GT(widest, 2.0f) << c.name;
    }
}

TEST(SwarmSolver, ContactsWithOtherBodiesAreEventsAndTheSpheresOwnAreNot) {
    PhysicsWorld world(PhysicsSettings{}, SwarmLayers());
    world.SetSwarmLayer(BALL);
    BodyId a = AddBall(world, {0, 0.5f, 0}, 1), b = AddBall(world, {0.6f, 0.5f, 0}, 2);
    AddWall(world, {-1.1f, 0.5f, 0}, {1, 1, 1}, 3);
    std::vector<PhysicsEvent> seen;
    for (int i = 0; i < 10; ++i) {
        world.Step(STEP);
        seen.insert(seen.end(), world.Events().begin(), world.Events().end());
    }
    // The two balls were pushed apart, the first against the wall (0.1 away), which is reported.
    EXPECT_GE(glm::length(world.GetPosition(b) - world.GetPosition(a)), 0.99f);
    EXPECT_EQ(world.SwarmPairCount(), 1u) << "the two balls, still near enough to touch";
    bool wallHit = false;
    for (const PhysicsEvent& e : seen) {
        EXPECT_FALSE(e.userA + e.userB == 3 && e.kind == PhysicsEventKind::CollisionBegin) << "a ball pair reported";
        wallHit |= e.kind == PhysicsEventKind::CollisionBegin && (e.userA == 3 || e.userB == 3);
    }
    EXPECT_TRUE(wallHit);
}

TEST(SwarmSolver, QueriesFindTheSpheresAndTheirContactsWithOthersEndAndComeBack) {
    PhysicsWorld world(PhysicsSettings{}, SwarmLayers());
    world.SetSwarmLayer(BALL);
    BodyId a = AddBall(world, {0, 0.5f, 1}, 1), b = AddBall(world, {3, 0.5f, 0}, 2);
    AddWall(world, {0, 0.5f, -1}, {4, 1, 1}, 3);
    world.Step(STEP);

    // Rays and overlaps see the swarm's balls though Bullet does not hold them.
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

    // With the solver off, the balls' pairs with each other are Bullet's again.
    world.SetSwarmLayer(-1);
    world.SetPose(b, {0.6f, 0.5f, -0.05f}, Quaternion(1, 0, 0, 0));
    std::vector<PhysicsEvent> seen = events(2);
    EXPECT_EQ(world.SwarmPairCount(), 0u);
    EXPECT_TRUE(std::any_of(seen.begin(), seen.end(), [](const PhysicsEvent& e) {
        return e.kind == PhysicsEventKind::CollisionBegin && e.userA + e.userB == 3 && e.userA != 3 && e.userB != 3;
    }));
}

// Sphere queries must answer exactly as a walk over every ball would, through balls taken out one
// by one (the solver moves its last sphere into the place of one that goes), moved, and added.
TEST(SwarmSolver, OverlapQueriesFindExactlyTheSwarmBallsInsideThroughRemovalsAndMoves) {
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

// Equal and opposite: a ball driven into a free box moves it, and what the box gains the ball loses.
TEST(SwarmSolver, ABallPushesADynamicBodyWithAnEqualAndOppositeImpulse) {
    PhysicsWorld world(PhysicsSettings{}, SwarmLayers());
    world.SetSwarmLayer(BALL);
    BodyDesc d;
    d.kind = BodyKind::Dynamic;
    d.layer = OBSTACLE;
    d.position = {2, 0.5f, 0};
    d.mass = 2;
    d.useGravity = false;
    BodyId box = world.CreateBody(d);
    ShapeDesc shape;
    shape.kind = ShapeKind::Box;
    shape.size = {1, 1, 1};
    world.AddPart(box, shape, 100);
    BodyId ball = AddBall(world, {0, 0.5f, 0}, 1, FREEZE_POSITION_Y);
    world.SetLinearVelocity(ball, {5, 0, 0});
    float momentum = 5;
    for (int k = 0; k < 30; ++k) world.Step(STEP);
    Vector3 boxVelocity = world.GetLinearVelocity(box), ballVelocity = world.GetLinearVelocity(ball);
    EXPECT_GT(boxVelocity.x, 1.0f) << "the box was pushed";
    EXPECT_NEAR(ballVelocity.x + 2 * boxVelocity.x, momentum, 0.25f) << "and the momentum kept";
    EXPECT_LT(world.GetPosition(ball).x + 0.5f, world.GetPosition(box).x - 0.5f + 0.05f) << "the ball is not in the box";
}

// A kinematic bar swept through resting balls pushes them ahead of it, none left inside it.
TEST(SwarmSolver, AKinematicObstaclePushesTheBallsItMeets) {
    PhysicsWorld world(PhysicsSettings{}, SwarmLayers());
    world.SetSwarmLayer(BALL);
    BodyId bar = AddWall(world, {-3, 0.5f, 0}, {0.8f, 1, 6}, 100, Quaternion(1, 0, 0, 0), BodyKind::Kinematic);
    std::vector<BodyId> balls;
    for (int i = 0; i < 5; ++i)
        balls.push_back(AddBall(world, {0, 0.5f, static_cast<float>(i) - 2}, static_cast<std::uint64_t>(i + 1),
                                FREEZE_POSITION_Y));
    for (int k = 1; k <= 50; ++k) {
        world.SetPose(bar, {-3 + 0.1f * static_cast<float>(k), 0.5f, 0}, Quaternion(1, 0, 0, 0));
        world.Step(STEP);
        // The step moved the bar to where it was put: every ball is ahead of its face.
        float face = -3 + 0.1f * static_cast<float>(k) + 0.4f;
        for (BodyId b : balls) ASSERT_GE(world.GetPosition(b).x, face + 0.5f - 1e-3f) << "step " << k;
    }
}

// The world's events for balls going through a trigger and past a wall follow Bullet's rules:
// each pair begins and ends once, ends before begins within a step, pairs in order; and they are
// the events Bullet gives, the begins in the same steps (Bullet lets go of a trigger a step or
// three late, as its contact points drift out one by one).
TEST(SwarmSolver, TriggerAndContactEventsComeAsBulletsDo) {
    using Seen = std::tuple<int, PhysicsEventKind, std::uint64_t, std::uint64_t>;
    auto run = [](SwarmSolverKind kind) {
        CollisionLayers layers = SwarmLayers();
        constexpr int TRIGGER = 13;
        layers.SetTriggers(BALL, TRIGGER, true);
        PhysicsWorld world(PhysicsSettings{}, layers);
        world.SetSwarmLayer(BALL, kind);
        BodyDesc gate;
        gate.layer = TRIGGER;
        gate.isTrigger = true;
        gate.position = {0, 1, 10};
        ShapeDesc box;
        box.kind = ShapeKind::Box;
        box.size = {20, 2, 1};
        world.AddPart(world.CreateBody(gate), box, 500);
        AddWall(world, {3.7f, 0.5f, 20}, {1, 1, 4}, 600);
        std::vector<BodyId> balls;
        for (int i = 0; i < 4; ++i)
            balls.push_back(AddBall(world, {1.5f * static_cast<float>(i), 0.5f, 0}, static_cast<std::uint64_t>(i + 1),
                                    FREEZE_POSITION_Y));
        // Carried along by position, as the game's movement carries the swarm.
        std::vector<Seen> seen;
        for (int k = 0; k < 120; ++k) {
            for (BodyId b : balls) {
                Vector3 p = world.GetPosition(b);
                world.SetPose(b, p + Vector3(0, 0, 0.25f), Quaternion(1, 0, 0, 0));
                world.SetLinearVelocity(b, {0, 0, 0});
            }
            world.Step(STEP);
            for (const PhysicsEvent& e : world.Events()) seen.emplace_back(k, e.kind, e.userA, e.userB);
        }
        return seen;
    };
    auto solver = run(SwarmSolverKind::Solver), bullet = run(SwarmSolverKind::Bullet);
    auto ends = [](PhysicsEventKind k) { return k == PhysicsEventKind::CollisionEnd || k == PhysicsEventKind::TriggerEnd; };
    for (std::size_t i = 1; i < solver.size(); ++i) {
        const auto& [step0, kind0, a0, b0] = solver[i - 1];
        const auto& [step1, kind1, a1, b1] = solver[i];
        if (step0 != step1) continue;
        EXPECT_FALSE(!ends(kind0) && ends(kind1)) << "a begin before an end in step " << step1;
        if (ends(kind0) == ends(kind1)) {
            EXPECT_LT(std::make_pair(a0, b0), std::make_pair(a1, b1)) << "step " << step1;
        }
    }
    auto withoutSteps = [](std::vector<Seen> seen, bool beginsOnly) {
        std::vector<Seen> out;
        for (auto [step, kind, a, b] : seen) {
            bool begin = kind == PhysicsEventKind::CollisionBegin || kind == PhysicsEventKind::TriggerBegin;
            if (beginsOnly && begin) out.emplace_back(step, kind, a, b);
            if (!beginsOnly) out.emplace_back(0, kind, a, b);
        }
        std::sort(out.begin(), out.end());
        return out;
    };
    EXPECT_EQ(withoutSteps(solver, false), withoutSteps(bullet, false));
    EXPECT_EQ(withoutSteps(solver, true), withoutSteps(bullet, true));
    auto count = [&](PhysicsEventKind kind) {
        return std::count_if(solver.begin(), solver.end(), [&](const Seen& e) { return std::get<1>(e) == kind; });
    };
    EXPECT_EQ(count(PhysicsEventKind::TriggerBegin), 4) << "every ball enters the gate once";
    EXPECT_EQ(count(PhysicsEventKind::TriggerEnd), 4);
    EXPECT_EQ(count(PhysicsEventKind::CollisionBegin), 2) << "the wall stands in the way of two balls";
}

// Bodies move between the solver and Bullet with their poses and velocities: a ball made
// kinematic and back, a ball given a second part, and the whole swarm when the solver is switched.
TEST(SwarmSolver, BodiesMoveBetweenTheSolverAndBulletKeepingTheirMotion) {
    PhysicsWorld world(PhysicsSettings{}, SwarmLayers());
    world.SetSwarmLayer(BALL);
    BodyId a = AddBall(world, {0, 0.5f, 0}, 1), b = AddBall(world, {5, 0.5f, 0}, 2);
    world.SetLinearVelocity(a, {1, 0, 0});
    world.SetLinearVelocity(b, {0, 0, 2});
    world.Step(STEP);
    EXPECT_EQ(world.SwarmSphereCount(), 2u);
    auto check = [&](BodyId body, Vector3 at, Vector3 velocity, const char* when) {
        EXPECT_LT(glm::length(world.GetPosition(body) - at), 1e-4f) << when;
        EXPECT_LT(glm::length(world.GetLinearVelocity(body) - velocity), 1e-4f) << when;
    };
    check(a, {0.02f, 0.5f, 0}, {1, 0, 0}, "in the solver");
    world.SetSwarmLayer(BALL, SwarmSolverKind::Bullet);
    world.Step(STEP);
    EXPECT_EQ(world.SwarmSphereCount(), 0u);
    check(a, {0.04f, 0.5f, 0}, {1, 0, 0}, "handed to Bullet");
    check(b, {5, 0.5f, 0.08f}, {0, 0, 2}, "handed to Bullet");
    world.SetSwarmLayer(BALL);
    world.Step(STEP);
    EXPECT_EQ(world.SwarmSphereCount(), 2u);
    check(a, {0.06f, 0.5f, 0}, {1, 0, 0}, "back in the solver");

    world.SetKinematic(a, true);
    world.Step(STEP);
    EXPECT_EQ(world.SwarmSphereCount(), 1u) << "a kinematic ball is Bullet's";
    check(b, {5, 0.5f, 0.16f}, {0, 0, 2}, "the other one moved into the first one's place");
    ShapeDesc extra;
    extra.kind = ShapeKind::Box;
    extra.size = {0.2f, 0.2f, 0.2f};
    extra.center = {0, 0.6f, 0};
    world.AddPart(b, extra, 3);
    world.Step(STEP);
    EXPECT_EQ(world.SwarmSphereCount(), 0u) << "nor is a ball of two parts";
    EXPECT_GT(world.GetLinearVelocity(b).z, 1.9f);
}

} // namespace
} // namespace engine
