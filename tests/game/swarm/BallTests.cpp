#include "framework/effects/EasyEffects.h"
#include "game/swarm/Ball.h"
#include "game/swarm/Constants.h"
#include "tests/game/swarm/SwarmFixture.h"

namespace {

using swarm_testing::SwarmWorld;

IBall& FirstBall(SwarmWorld& w) { return *w.swarm().Balls()[0].Get()->gameObject().GetComponent<IBall>(); }

TEST(Ball, DestroyLeavesTheSwarmWithOneBurstHoweverOftenItIsCalled) {
    for (bool flying : {false, true}) {
        SwarmWorld w;
        w.swarm().SetBallsAmount(3);
        IBall& ball = FirstBall(w);
        engine::Ref<engine::GameObject> object(&w.swarm().Balls()[0].Get()->gameObject());
        if (flying) ball.Jump(4, 1);
        ball.Destroy();
        ball.Destroy();
        EXPECT_TRUE(ball.Destroyed());
        EXPECT_EQ(w.swarm().BallCount(), 2);
        auto& effects = *w.Find("GameEasyEffects").GetComponent<Orvane::EasyEffects>();
        ASSERT_EQ(effects.RunningInstances().size(), 1u) << "flying " << flying;
        EXPECT_FLOAT_EQ(effects.RunningInstances().front().ps->transform().localScale().x, 1.7f);
        w.Step();
        EXPECT_FALSE(object);
    }
}

TEST(Ball, AJumpFollowsTheAbsoluteArcAndLands) {
    SwarmWorld w;
    IBall& ball = FirstBall(w);
    engine::Transform& t = *w.swarm().Balls()[0].Get();
    ball.Jump(4, 2);  // half a second in the air: 25 steps of 0.02 s
    EXPECT_TRUE(ball.Flying());
    float peak = 0;
    int steps = 0;
    while (ball.Flying() && steps < 40) {
        w.Step();
        ++steps;
        peak = std::max(peak, t.position().y);
    }
    EXPECT_NEAR(steps, 25, 1);
    EXPECT_NEAR(peak, 4, 0.01f);
    EXPECT_FLOAT_EQ(t.position().y, Constants::BALL_RADIUS);
    // A ball in the air that jumps again starts its arc over.
    ball.Jump(3, 1);
    w.Step(10);
    ball.Jump(3, 1);
    w.Step();
    EXPECT_NEAR(t.position().y, 3 * 4 * 0.02f * 0.98f, 1e-4f);
}

TEST(Ball, RollsForwardAboutTheAxisAcrossItsTravel) {
    SwarmWorld w;
    engine::Transform& t = *w.swarm().Balls()[0].Get();
    auto roll = [&](engine::Vector3 move) {
        t.SetRotation(engine::Quaternion(1, 0, 0, 0));
        t.SetPosition(t.position() + move);
        w.Step();
    };
    // Along +z the top turns forward and down: the ball's forward axis dips below the horizon.
    roll({0, 0, 1});
    EXPECT_LT(t.forward().y, 0);
    EXPECT_NEAR(glm::degrees(std::asin(-t.forward().y)), 1 / Constants::BALL_RADIUS * 15, 0.01f);
    // Along +x it turns about -z: its right axis dips.
    roll({1, 0, 0});
    EXPECT_LT(t.right().y, 0);
    // Standing still it does not turn.
    roll({0, 0, 0});
    EXPECT_FLOAT_EQ(t.rotation().w, 1);
}

} // namespace
