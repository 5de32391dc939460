// The Bullet world on its own: fixed steps, forces, contacts, triggers, layers and queries.
#include "engine/physics/PhysicsWorld.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

// Runs a PhysicsWorld with no engine scene around it and checks where bodies end up, how fast they
// move and which events each step reports. A test describes bodies and shapes, attaches each shape
// with a user number, advances the world in fixed steps, then reads poses, velocities or query
// results. The layer tables passed to the constructor decide which pairs may collide or trigger.
// Events cover a single step, so they are gathered after every step; the user numbers in them tell
// the tests which shapes met.
constexpr float STEP = 0.02f;

// Layers: 0 Default, 8 Ball, 9 Pins, 11 Track, 13 Trigger; balls skip the track, pins stand on it.
CollisionLayers GameLayers() {
    // Collisions and triggers are separate tables: a pair can be enabled in one and stay off in
    // the other. Ball and Trigger, for example, meet only as a trigger pair.
    CollisionLayers l;
    l.SetName(8, "Ball");
    l.SetName(9, "Pins");
    l.SetName(11, "Track");
    l.SetName(13, "Trigger");
    // Both tables are cleared for every pair first, so only the pairs enabled below can meet,
    // whatever a new CollisionLayers starts with.
    for (int a = 0; a < LAYER_COUNT; ++a)
        for (int b = 0; b < LAYER_COUNT; ++b) {
            l.SetCollides(a, b, false);
            l.SetTriggers(a, b, false);
        }
    l.SetCollides(0, 0, true);
    l.SetCollides(8, 9, true);
    l.SetCollides(9, 11, true);
    l.SetCollides(9, 9, true);
    l.SetTriggers(8, 13, true);
    // Default is enabled against itself in both tables, so tests that are not about layers can put
    // all their bodies on layer 0.
    l.SetTriggers(0, 0, true);
    return l;
}

ShapeDesc Sphere(float r) {
    ShapeDesc s;
    s.kind = ShapeKind::Sphere;
    s.radius = r;
    return s;
}

// The size is in full edge lengths, not half extents: a box of height 1 centred at y -0.5 has its
// top at y 0. The center shifts the shape within its body, which is how compounds are built.
ShapeDesc Box(Vector3 size, Vector3 center = Vector3(0)) {
    ShapeDesc s;
    s.kind = ShapeKind::Box;
    s.size = size;
    s.center = center;
    return s;
}

// One world with the game's layers and a running record of its events. Tests that need other body
// settings or access between steps use the inner world directly.
struct World {
    PhysicsWorld world{PhysicsSettings{}, GameLayers()};
    // Grows over all steps until a test clears it; clearing starts a new counting window without
    // touching the world's own contacts.
    std::vector<PhysicsEvent> seen;

    // Makes a body with exactly one part. The user number is what events and ray hits report back,
    // so tests give distinct numbers to the shapes they must tell apart.
    BodyId Add(BodyKind kind, int layer, Vector3 pos, const ShapeDesc& shape, std::uint64_t user,
               bool trigger = false) {
        BodyDesc d;
        d.kind = kind;
        d.layer = layer;
        d.position = pos;
        d.isTrigger = trigger;
        BodyId id = world.CreateBody(d);
        world.AddPart(id, shape, user);
        return id;
    }
    void Step(int n = 1) {
        for (int i = 0; i < n; ++i) {
            world.Step(STEP);
            // Copied inside the loop because the next step replaces the world's events; reading
            // them only after the last step would lose the earlier ones.
            seen.insert(seen.end(), world.Events().begin(), world.Events().end());
        }
    }
    int Count(PhysicsEventKind kind) const {
        int n = 0;
        for (const auto& e : seen) n += e.kind == kind;
        return n;
    }
};

TEST(PhysicsWorld, SphereFallsOntoBoxAndRestsOnItsTop) {
    World w;
    w.Add(BodyKind::Static, 0, {0, -0.5f, 0}, Box({20, 1, 20}), 1);
    BodyId ball = w.Add(BodyKind::Dynamic, 0, {0, 5, 0}, Sphere(0.5f), 2);
    // 250 steps are 5 seconds, enough to fall and settle. The ground's top is at y 0, so a ball of
    // radius 0.5 rests with its centre at 0.5. One begin and no end also shows that the resting
    // contact does not flicker.
    w.Step(250);
    EXPECT_NEAR(w.world.GetPosition(ball).y, 0.5f, 0.02f);
    EXPECT_NEAR(glm::length(w.world.GetLinearVelocity(ball)), 0.0f, 0.05f);
    EXPECT_EQ(w.Count(PhysicsEventKind::CollisionBegin), 1);
    EXPECT_EQ(w.Count(PhysicsEventKind::CollisionEnd), 0);
}

TEST(PhysicsWorld, EachForceModeChangesVelocityByItsAmountInOneStep) {
    struct Case {
        ForceMode mode;
        float expected;  // velocity after one step for a push of 10 on a body of mass 2
    } cases[] = {
        {ForceMode::Force, 10.0f / 2 * STEP},
        {ForceMode::Acceleration, 10.0f * STEP},
        {ForceMode::Impulse, 10.0f / 2},
        {ForceMode::VelocityChange, 10.0f},
    };
    // A fresh world for each mode keeps one push from carrying over into the next case.
    for (const auto& c : cases) {
        World w;
        BodyDesc d;
        d.kind = BodyKind::Dynamic;
        d.mass = 2;
        d.useGravity = false;
        // Angular drag would shave the spin within the same step and spoil the exact angular
        // comparison.
        d.angularDrag = 0;
        BodyId body = w.world.CreateBody(d);
        w.world.AddPart(body, Sphere(0.5f), 1);
        w.world.AddForce(body, {10, 0, 0}, c.mode);
        w.world.AddTorque(body, {0, 10, 0}, c.mode);
        EXPECT_EQ(w.world.GetLinearVelocity(body).x, 0.0f) << "a force waits for the step";
        w.Step();
        EXPECT_NEAR(w.world.GetLinearVelocity(body).x, c.expected, 1e-4f) << int(c.mode);
        // Inertia of a solid sphere of mass 2 and radius 0.5: 0.4 × 2 × 0.25 = 0.2.
        bool ignoresInertia = c.mode == ForceMode::Acceleration || c.mode == ForceMode::VelocityChange;
        float inertia = ignoresInertia ? 1.0f : 0.2f;
        // Force and Acceleration are spread over the step, the other two act at once. With a
        // torque of 10 this gives 0.02 × 10 / 0.2 = 1 for Force, 0.2 for Acceleration, 50 for
        // Impulse and 10 for VelocityChange.
        float angular = (c.mode == ForceMode::Force || c.mode == ForceMode::Acceleration ? STEP : 1.0f) * 10 / inertia;
        EXPECT_NEAR(w.world.GetAngularVelocity(body).y, angular, angular * 1e-3f) << int(c.mode);
        // A push that was not cleared after its step would act again here: Force would reach 0.2
        // instead of staying at 0.1.
        w.Step();
        EXPECT_NEAR(w.world.GetLinearVelocity(body).x, c.expected, 1e-4f) << "acts for one step only";
    }
}

TEST(PhysicsWorld, TeleportedBallRaisesOneTriggerBeginAndOneEnd) {
    World w;
    BodyId gate = w.Add(BodyKind::Static, 13, {0, 0.5f, 10}, Box({20, 3, 1}), 7, true);
    BodyDesc d;
    d.kind = BodyKind::Dynamic;
    d.layer = 8;
    d.useGravity = false;
    BodyId ball = w.world.CreateBody(d);
    w.world.AddPart(ball, Sphere(0.5f), 3);
    std::vector<int> beginSteps;
    for (int i = 0; i < 60; ++i) {
        // The position-driven swarm: no velocity, a new place every step.
        w.world.SetLinearVelocity(ball, Vector3(0));
        // The ball advances 0.38 a step and overlaps the gate, z 9.5 to 10.5, from step 24 to step
        // 28. Five overlapping steps must still give one begin, and step 29, at z 11.02, is the
        // first one clear of it.
        w.world.SetPose(ball, {0, 0.5f, i * 0.38f}, Quaternion(1, 0, 0, 0));
        // Steps the inner world rather than the helper, so the loop index of each begin can be
        // noted; the events are added to the record by hand to keep Count working.
        w.world.Step(STEP);
        for (const auto& e : w.world.Events()) {
            w.seen.push_back(e);
            if (e.kind == PhysicsEventKind::TriggerBegin) beginSteps.push_back(i);
        }
    }
    EXPECT_EQ(w.Count(PhysicsEventKind::TriggerBegin), 1);
    EXPECT_EQ(w.Count(PhysicsEventKind::TriggerEnd), 1);
    EXPECT_EQ(w.Count(PhysicsEventKind::CollisionBegin), 0);
    ASSERT_EQ(beginSteps.size(), 1u);
    // The ball's front reaches the gate's back face (z 9.5) at 9.0 / 0.38 ≈ step 24.
    EXPECT_NEAR(beginSteps[0], 24, 1);
    const auto& begin = w.seen[0];
    // The order of the two sides is not relied on, so the sum 7 + 3 identifies the pair either way
    // round.
    EXPECT_EQ(begin.userA + begin.userB, 10u);
    EXPECT_EQ(w.world.GetPosition(gate), Vector3(0, 0.5f, 10));
}

TEST(PhysicsWorld, LayersThatDoNotCollidePassThroughAndRaiseNothing) {
    World w;
    w.Add(BodyKind::Static, 11, {0, -0.5f, 0}, Box({20, 1, 20}), 1);                 // track
    w.Add(BodyKind::Static, 0, {0, 2, 0}, Box({4, 1, 4}), 2, true);                   // a Default trigger
    BodyId ball = w.Add(BodyKind::Dynamic, 8, {0, 5, 0}, Sphere(0.5f), 3);            // Ball
    w.Step(100);
    // The ball must drop through both the trigger and the track; stopping on either would leave it
    // above y 0.
    EXPECT_LT(w.world.GetPosition(ball).y, -5.0f);
    EXPECT_TRUE(w.seen.empty());
    EXPECT_EQ(w.world.TouchingPairCount(), 0u);
}

TEST(PhysicsWorld, BallDrivenIntoStandingPinTouchesItAndPinMoves) {
    World w;
    w.Add(BodyKind::Static, 11, {0, -0.5f, 0}, Box({20, 1, 40}), 1);
    ShapeDesc pinShape;
    pinShape.kind = ShapeKind::Cylinder;
    pinShape.radius = 0.3f;
    pinShape.height = 1.5f;
    BodyId pin = w.Add(BodyKind::Dynamic, 9, {0, 0.75f, 5}, pinShape, 20);
    w.Step(25);  // let the pin settle on the track
    // Drops the pin's landing on the track, so only contacts made during the ball's run are
    // counted.
    w.seen.clear();
    Vector3 pinStart = w.world.GetPosition(pin);
    BodyDesc d;
    d.kind = BodyKind::Dynamic;
    d.layer = 8;
    d.useGravity = false;
    BodyId ball = w.world.CreateBody(d);
    w.world.AddPart(ball, Sphere(0.5f), 10);
    for (int i = 0; i < 20; ++i) {
        w.world.SetLinearVelocity(ball, Vector3(0));
        // Placed by pose with zero velocity, the ball can move the pin only through their overlap.
        // The pin's near side is at z 4.7, so the ball's front gets there around step 11 or 12,
        // and the run ends beyond the pin at z 7.22.
        w.world.SetPose(ball, {0, 0.5f, i * 0.38f}, Quaternion(1, 0, 0, 0));
        w.Step();
    }
    int hits = 0;
    for (const auto& e : w.seen)
        if (e.kind == PhysicsEventKind::CollisionBegin && (e.userA == 10 || e.userB == 10)) {
            ++hits;
            EXPECT_EQ(e.userA + e.userB, 30u);
            EXPECT_GE(e.pointCount, 1u);
        }
    EXPECT_EQ(hits, 1);
    EXPECT_GT(glm::length(w.world.GetPosition(pin) - pinStart), 0.2f);
}

TEST(PhysicsWorld, DestroyedBodyMidContactRaisesNothingMore) {
    World w;
    w.Add(BodyKind::Static, 0, {0, -0.5f, 0}, Box({20, 1, 20}), 1);
    // Starts resting on the ground and inside the trigger, so both kinds of pair exist when it is
    // destroyed.
    BodyId a = w.Add(BodyKind::Dynamic, 0, {0, 0.5f, 0}, Sphere(0.5f), 2);
    BodyId trigger = w.Add(BodyKind::Static, 0, {0, 0.5f, 0}, Box({3, 3, 3}), 3, true);
    w.Step(3);
    EXPECT_EQ(w.Count(PhysicsEventKind::CollisionBegin), 1);
    EXPECT_EQ(w.Count(PhysicsEventKind::TriggerBegin), 1);
    w.seen.clear();
    // Destroying a body drops its pairs silently: no end event follows for the ground or for the
    // trigger.
    w.world.DestroyBody(a);
    EXPECT_FALSE(w.world.IsAlive(a));
    w.Step(5);
    EXPECT_TRUE(w.seen.empty());
    EXPECT_EQ(w.world.TouchingPairCount(), 0u);
    // The slot is reused with a new generation: the old id stays dead.
    BodyId b = w.Add(BodyKind::Dynamic, 0, {0, 0.5f, 0}, Sphere(0.5f), 4);
    EXPECT_EQ(b.index, a.index);
    EXPECT_NE(b.generation, a.generation);
    EXPECT_FALSE(w.world.IsAlive(a));
    w.Step();
    EXPECT_EQ(w.Count(PhysicsEventKind::TriggerBegin), 1) << "the new body is a new pair";
    (void)trigger;
}

TEST(PhysicsWorld, LayerChangeTakesEffectAtNextStepAndEndsTheContact) {
    World w;
    w.Add(BodyKind::Static, 11, {0, -0.5f, 0}, Box({20, 1, 20}), 1);
    BodyId pin = w.Add(BodyKind::Dynamic, 9, {0, 0.5f, 0}, Box({1, 1, 1}), 2);
    w.Step(10);
    ASSERT_EQ(w.Count(PhysicsEventKind::CollisionBegin), 1);
    w.world.SetLayer(pin, 8);  // Ball: does not collide with the track
    EXPECT_EQ(w.world.GetLayer(pin), 8);
    // The layer is readable straight away, but the contact ends only in this step, when the pair
    // Ball and Track is found not to collide.
    w.Step();
    EXPECT_EQ(w.Count(PhysicsEventKind::CollisionEnd), 1);
    w.Step(20);
    EXPECT_LT(w.world.GetPosition(pin).y, 0.0f);
}

TEST(PhysicsWorld, CompoundReportsEachChildAndRestsOnItsCentreOfMass) {
    World w;
    w.Add(BodyKind::Static, 0, {0, -0.5f, 0}, Box({20, 1, 20}), 1);
    BodyDesc d;
    d.kind = BodyKind::Dynamic;
    d.position = {0, 3, 0};
    BodyId body = w.world.CreateBody(d);
    // A dumbbell along x: both ends land, each is its own pair with the ground.
    w.world.AddPart(body, Box({1, 1, 1}, {-2, 0, 0}), 10);
    w.world.AddPart(body, Box({1, 1, 1}, {2, 0, 0}), 11);
    w.Step(200);
    EXPECT_EQ(w.Count(PhysicsEventKind::CollisionBegin), 2);
    EXPECT_NEAR(w.world.GetPosition(body).y, 0.5f, 0.05f);
    EXPECT_NEAR(w.world.GetPosition(body).x, 0.0f, 0.05f) << "the pose is the body's origin, not its centre of mass";
    std::vector<std::uint64_t> users;
    // Keeps the side that is not the ground, whose user is 1, leaving the two children's numbers
    // to compare.
    for (const auto& e : w.seen) users.push_back(e.userA == 1 ? e.userB : e.userA);
    EXPECT_EQ(users.size(), 2u);
    EXPECT_NE(users[0], users[1]);
}

TEST(PhysicsWorld, KinematicBodyFollowsItsPoseAndPushes) {
    World w;
    w.Add(BodyKind::Static, 0, {0, -0.5f, 0}, Box({40, 1, 40}), 1);
    BodyId box = w.Add(BodyKind::Dynamic, 0, {0, 0.5f, 0}, Box({1, 1, 1}), 2);
    BodyId pusher = w.Add(BodyKind::Kinematic, 0, {-3, 0.5f, 0}, Box({1, 1, 1}), 3);
    w.Step(5);
    for (int i = 1; i <= 60; ++i) {
        // The pusher moves 0.1 a step from x -3. Its front face starts at -2.5 and meets the box's
        // side at -0.5 after about 20 steps, then drives it for the rest of the run.
        w.world.SetPose(pusher, {-3 + i * 0.1f, 0.5f, 0}, Quaternion(1, 0, 0, 0));
        w.Step();
    }
    EXPECT_NEAR(w.world.GetPosition(pusher).x, 3.0f, 1e-4f);
    // The pusher's front ends at x 3.5, so a box that was pushed ahead and not passed through has
    // its centre beyond that.
    EXPECT_GT(w.world.GetPosition(box).x, 3.5f);
}

TEST(PhysicsWorld, QueriesSeeOnlyTheMaskedLayers) {
    World w;
    w.Add(BodyKind::Static, 11, {0, -0.5f, 0}, Box({20, 1, 20}), 1);
    w.Add(BodyKind::Static, 9, {0, 1, 5}, Box({1, 2, 1}), 2);
    w.Add(BodyKind::Static, 13, {0, 1, 3}, Box({4, 2, 1}), 3, true);
    WorldRayHit hit;
    // The ray runs at y 1 above the track, through the trigger at z 2.5 to 3.5 and into the box
    // whose near face is at z 4.5. The normal points back towards the ray's start.
    ASSERT_TRUE(w.world.Raycast({0, 1, 0}, {0, 0, 1}, 100, ALL_LAYERS, hit));
    EXPECT_EQ(hit.user, 2u) << "triggers are skipped unless asked for";
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
    ASSERT_TRUE(w.world.Raycast({0, 1, 0}, {0, 0, 1}, 100, ALL_LAYERS, hit, true));
    EXPECT_EQ(hit.user, 3u);
    EXPECT_FALSE(w.world.Raycast({0, 1, 0}, {0, 0, 1}, 4, ALL_LAYERS, hit)) << "out of reach";
    EXPECT_FALSE(w.world.Raycast({0, 1, 0}, {0, 0, 1}, 100, 1u << 11, hit)) << "masked out";
    ASSERT_TRUE(w.world.Raycast({0, 5, 0}, {0, -1, 0}, 100, 1u << 11, hit));
    EXPECT_EQ(hit.user, 1u);

    std::vector<PartId> found;
    // The sphere spans z 2.8 to 5.2, reaching both the trigger and the box, while its lowest point
    // at y 0.3 stays above the track. Triggers count only when the last argument asks for them.
    EXPECT_EQ(w.world.OverlapSphere({0, 1.5f, 4}, 1.2f, ALL_LAYERS, found), 1u);
    EXPECT_EQ(w.world.UserOf(found[0]), 2u);
    found.clear();
    EXPECT_EQ(w.world.OverlapSphere({0, 1.5f, 4}, 1.2f, ALL_LAYERS, found, true), 2u);
    found.clear();
    EXPECT_EQ(w.world.OverlapSphere({0, 1.5f, 4}, 1.2f, 1u << 13, found, true), 1u);
    found.clear();
    EXPECT_EQ(w.world.OverlapSphere({0, 10, 4}, 1.0f, ALL_LAYERS, found), 0u);
}

TEST(PhysicsWorld, StaleIdsDoNothing) {
    World w;
    BodyId body = w.Add(BodyKind::Dynamic, 0, {0, 0, 0}, Sphere(0.5f), 1);
    w.world.DestroyBody(body);
    w.world.SetPose(body, {1, 2, 3}, Quaternion(1, 0, 0, 0));
    w.world.AddForce(body, {1, 0, 0}, ForceMode::Impulse);
    // Destroying the same id twice must not lower the body count a second time.
    w.world.DestroyBody(body);
    // A dead id reads as the zero position, not the pose that was just sent to it.
    EXPECT_EQ(w.world.GetPosition(body), Vector3(0));
    EXPECT_FALSE(w.world.AddPart(body, Sphere(1), 2));
    EXPECT_EQ(w.world.BodyCount(), 0u);
    w.Step();
}

TEST(PhysicsWorld, DragSlowsByOnePlusDragTimesStepPerStep) {
    World w;
    BodyDesc d;
    d.kind = BodyKind::Dynamic;
    d.useGravity = false;
    d.drag = 5;
    BodyId body = w.world.CreateBody(d);
    w.world.AddPart(body, Sphere(0.5f), 1);
    w.world.SetLinearVelocity(body, {10, 0, 0});
    w.Step();
    // Drag divides the velocity: 10 / 1.1 ≈ 9.091. Multiplying by 1 - 0.1 would give 9.0, which
    // the tolerance tells apart.
    EXPECT_NEAR(w.world.GetLinearVelocity(body).x, 10.0f / (1 + 5 * STEP), 1e-3f);
}

// A world built for the swarm pass keeps small pools of contacts: more touching pairs than they
// hold (here 1500 balls, each in a gate of its own) are all still found and reported.
TEST(PhysicsWorld, MorePairsThanTheSwarmWorldsPoolsHoldAreAllReported) {
    PhysicsSettings settings;
    // Set before construction, because the world sizes its contact pools when it is built.
    settings.swarmLayer = 8;
    PhysicsWorld world(settings, GameLayers());
    constexpr int PAIRS = 1500;
    for (int i = 0; i < PAIRS; ++i) {
        // A grid of 40 per row with a spacing of 3. Gates 2 wide leave a gap of 1 between
        // neighbours, so each ball touches only its own gate and the expected count is exactly one
        // pair per ball.
        Vector3 at(float(i % 40) * 3, 0.5f, float(i / 40) * 3);
        BodyDesc gate;
        gate.layer = 13;
        gate.isTrigger = true;
        gate.position = at;
        world.AddPart(world.CreateBody(gate), Box({2, 2, 2}), 1);
        BodyDesc ball;
        ball.kind = BodyKind::Dynamic;
        ball.layer = 8;
        ball.useGravity = false;
        ball.position = at;
        world.AddPart(world.CreateBody(ball), Sphere(0.5f), 2);
    }
    world.Step(STEP);
    int begins = 0;
    for (const auto& e : world.Events()) begins += e.kind == PhysicsEventKind::TriggerBegin;
    EXPECT_EQ(begins, PAIRS);
    EXPECT_EQ(world.TouchingPairCount(), std::size_t(PAIRS));
    // A second step checks that the pairs persist, not only that they were found once.
    world.Step(STEP);
    EXPECT_EQ(world.TouchingPairCount(), std::size_t(PAIRS));
}

} // namespace
} // namespace engine
