/*
 * Calls the movement controllers' fixed update by hand on a small swarm and compares positions or
 * velocities before and after. Calling it without a Step isolates what the controller writes
 * itself; effects that go through forces show only after a following Step, when physics applies
 * them. Steering comes from a FixedInput whose value the tests set as the wanted sideways step
 * divided by 560, so that the expected distances can be read off directly.
 */
#include "engine/physics/Rigidbody.h"
#include "game/swarm/Ball.h"
#include "game/swarm/Constants.h"
#include "game/swarm/SwarmMovement.h"
#include "tests/game/swarm/SwarmFixture.h"

namespace {

using swarm_testing::SwarmWorld;

/// A drag source with a value set by the test.
class FixedInput : public engine::Component, public IInputManager {
public:
    float value = 0;
    float Value() const override { return value; }
};

// Builds the controller in code after the fixture has loaded its scene, so the swarm and input
// references are assigned here by hand. They have to be set before the first
// OnGameStateFixedUpdate call.
template <class Controller> struct MovementWorld : SwarmWorld {
    explicit MovementWorld(std::string_view ball = "Ball") : SwarmWorld({}, ball) {
        engine::GameObject& o = scene().CreateObject("Movement");
        in = &o.AddComponent<FixedInput>();
        controller = &o.AddComponent<Controller>();
        controller->swarm = &swarm();
        controller->input = engine::InterfaceRef<IInputManager>(in);
    }
    // Returns copies, so a list taken earlier keeps its values while the balls move on. Every
    // entry must still have its object.
    std::vector<engine::Vector3> Positions() {
        std::vector<engine::Vector3> out;
        for (const auto& b : swarm().Balls()) out.push_back(b.Get()->position());
        return out;
    }
    FixedInput* in = nullptr;
    Controller* controller = nullptr;
};

TEST(SwarmSteering, TheLimitsStopTheOutermostBallAtTheTrackEdge) {
    // The step is cut to the room left before x = 10 or -10: a rightmost ball at 9.8 leaves 0.2 of
    // a wished 0.5. On the left, minX = 0 leaves 10, so -11 becomes -10 while -3 passes unchanged.
    struct Case {
        float s, minX, maxX, expected;
    } cases[] = {
        {0.5f, -1, 9.8f, 10 - 9.8f},   // the rightmost ball reaches the edge exactly
        {0.5f, -1, 10, 0},             // already there
        {0.5f, -1, 12, 0},             // beyond it
        {-0.5f, -9.8f, 1, -10 + 9.8f}, // mirrored on the left
        {-0.5f, -10, 1, 0},
        {-0.5f, -11, 1, 0},
        {0.5f, -1, 9, 0.5f},           // room enough
        {-11, 0, 3, -10},              // a swarm right of the centre measures minX as 0
        {-3, 0, 3, -3},
        {0, -10, 10, 0},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(SwarmSteering::Limit(c.s, {.minX = c.minX, .maxX = c.maxX}), c.expected) << c.s << " " << c.minX << " " << c.maxX;
}

TEST(SwarmMovementController, EveryBallAdvancesAndSteersByTheSameStep) {
    MovementWorld<SwarmMovementController> w;
    w.swarm().SetBallsAmount(3);
    // The ball at 9.8 leaves just 0.2 up to the edge, and that cut applies to all three: those at
    // 5 and 7 also move by 0.2 and not by 0.5, which keeps the swarm's shape.
    w.PlaceBallsAtX({9.8f, 5, 7});
    auto before = w.Positions();
    w.in->value = 0.5f / 560;  // s = 0.5
    // No Step follows, so neither collisions nor forces can blur the measured distances; the 0.02
    // in the expected z is the fixed time step.
    w.controller->OnGameStateFixedUpdate();
    auto after = w.Positions();
    for (std::size_t i = 0; i < after.size(); ++i) {
        EXPECT_NEAR(after[i].x - before[i].x, 0.2f, 1e-5f);
        EXPECT_NEAR(after[i].z - before[i].z, Constants::MOVE_SPEED * 0.02f, 1e-5f);
        EXPECT_FLOAT_EQ(after[i].y, Constants::BALL_RADIUS) << "grounded";
    }
    w.controller->OnGameStateFixedUpdate();
    EXPECT_NEAR(w.Positions()[0].x, 10, 1e-5f) << "at the edge it moves no further";
}

TEST(SwarmMovementController, ABallUnderAParentMovesAndLandsAsOneAtTheRoot) {
    // The balls at the root are moved in one write, a ball under a parent in two: both end alike.
    MovementWorld<SwarmMovementController> w;
    w.swarm().SetBallsAmount(2);
    w.PlaceBallsAtX({1, 3});
    engine::Transform& holder = w.scene().CreateObject("Holder").transform();
    // The parent is shifted, turned and scaled, so a step written in its local space by mistake
    // would come out turned by 30 degrees and twice as long.
    holder.SetPosition({0.5f, 2, -1});
    holder.SetRotation(engine::AngleAxis(30, engine::Vectors::up));
    holder.SetLocalScale(engine::Vector3(2));
    engine::Transform& held = *w.swarm().Balls()[1].Get();
    held.SetParent(&holder);
    // Taken after the reparenting, so that only the controller's own move is measured.
    auto before = w.Positions();
    w.in->value = 0.25f / 560;
    w.controller->OnGameStateFixedUpdate();
    auto after = w.Positions();
    for (std::size_t i = 0; i < after.size(); ++i) {
        EXPECT_NEAR(after[i].x - before[i].x, 0.25f, 1e-4f) << i;
        EXPECT_NEAR(after[i].z - before[i].z, Constants::MOVE_SPEED * 0.02f, 1e-4f) << i;
        EXPECT_NEAR(after[i].y, Constants::BALL_RADIUS, 1e-5f) << i;
    }
}

TEST(SwarmMovementController, AFlyingBallKeepsItsHeightAndAnEmptySwarmIsLeftAlone) {
    MovementWorld<SwarmMovementController> w;
    w.swarm().SetBallsAmount(2);
    engine::Transform& flyer = *w.swarm().Balls()[1].Get();
    flyer.gameObject().GetComponent<IBall>()->Jump(4, 1);
    // Lifted by hand, since no physics step runs here to carry the jump; without the jump the ball
    // would be put back at BALL_RADIUS like its neighbour.
    flyer.SetPosition({flyer.position().x, 2.5f, flyer.position().z});
    w.controller->OnGameStateFixedUpdate();
    EXPECT_FLOAT_EQ(flyer.position().y, 2.5f);
    EXPECT_FLOAT_EQ(w.swarm().Balls()[0].Get()->position().y, Constants::BALL_RADIUS);
    w.swarm().SetBallsAmount(0);
    w.controller->OnGameStateFixedUpdate();  // nothing to move, nothing fails
    EXPECT_EQ(w.log.Count(engine::LogLevel::Error), 0);
}

TEST(SwarmMovementController, CohesionPullsFarBallsHarderAndLeavesALoneBall) {
    {
        MovementWorld<SwarmMovementController> w;
        w.controller->OnGameStateFixedUpdate();
        w.Step();
        EXPECT_NEAR(w.Positions()[0].x, 0, 1e-6f) << "one ball is its own centre: no pull";
    }

    MovementWorld<SwarmMovementController> pair;
    pair.swarm().SetBallsAmount(2);
    // Placed evenly about x = 0, so the centre lies between them and equal pulls must leave the
    // sum of their x values at 0.
    pair.PlaceBallsAtX({-6, 6});
    pair.controller->centripetalForceMult = 1;
    pair.controller->OnGameStateFixedUpdate();
    pair.Step();  // the force acts in this step, for this step only
    auto p = pair.Positions();
    EXPECT_GT(p[0].x, -6);
    EXPECT_LT(p[1].x, 6);
    EXPECT_NEAR(p[0].x + p[1].x, 0, 1e-4f) << "pulled symmetrically";
}

TEST(PhysicsSwarmMovementController, PushesTowardsTheSwarmSpeedInProportionToTheShortfall) {
    MovementWorld<PhysicsSwarmMovementController> w("PhysicsBall");
    w.swarm().SetBallsAmount(2);
    w.PlaceBallsAtX({-3, 3});
    auto* fast = w.swarm().Balls()[0].Get()->gameObject().GetComponent<engine::Rigidbody>();
    auto* slow = w.swarm().Balls()[1].Get()->gameObject().GetComponent<engine::Rigidbody>();
    // Without drag, and with the pull to the centre switched off below, the push towards the
    // swarm's speed is what remains to change the velocities.
    for (auto* b : {fast, slow}) b->SetDrag(0);
    w.controller->centripetalForceMult = 0;
    fast->SetVelocity({0, 0, Constants::MOVE_SPEED});
    slow->SetVelocity({0, 0, 9});
    // The velocities just set must survive this step unchanged, so that the difference measured
    // later is the work of a single push.
    w.Step();
    w.controller->OnGameStateFixedUpdate();
    w.Step();
    EXPECT_NEAR(fast->velocity().z, Constants::MOVE_SPEED, 1e-3f);
    // One step of 0.02 s closes 2% of the gap: the ball at 9 gains 0.02 times its shortfall, while
    // the one already at MOVE_SPEED gains nothing.
    EXPECT_NEAR(slow->velocity().z, 9 + 0.02f * (Constants::MOVE_SPEED - 9), 1e-3f);
    EXPECT_NEAR(fast->velocity().x, 0, 1e-5f);
}

} // namespace
