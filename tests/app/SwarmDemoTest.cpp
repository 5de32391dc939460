// The SwarmDemo track played headless by a scripted finger, through the game's own wiring: the
// steering takes the better gate of each pair, the swarm jumps the pit, merges and is shot straight.
// The input it gives is recorded into the build folder, so `swarmbowl --headless --scene SwarmDemo
// --input build/<preset>/swarm-demo.input` replays the same run; four checked screenshots of it go there too.
#include "engine/core/Log.h"
#include "game/swarm/SwarmController.h"
#include "game/swarm/demo/SwarmDemoDirector.h"
#include "tests/testkit/Finger.h"
#include "tests/testkit/GameSession.h"
#include "tests/testkit/ScreenChecks.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

// The SwarmDemo scene with its first frame run, and the finger on its good line.
struct DemoRun : testkit::GameSession {
    // `pictures`: the run can take screenshots.
    explicit DemoRun(bool pictures, const std::string& record = {})
        : GameSession({.prefs = testkit::BuildPath("swarm_demo_test_prefs.sqlite3"),
                       .keepPrefs = true,  // both tests share the store and may run at once
                       .pictures = pictures,
                       .recordInput = record}) {
        Load("SwarmDemo");
        Step();
    }
    SwarmController& swarm() { return *Swarm(); }
    SwarmDemoDirector& director() { return *engine().sceneManager().FindObjectOfType<SwarmDemoDirector>(); }

    testkit::Finger finger = testkit::Finger::OnSwarmDemoLine(*this);
};

TEST(SwarmDemo, AGoodLineGrowsTheSwarmJumpsThePitAndKnocksTheGiantPins) {
    engine::LogCapture log;
    DemoRun run(false, testkit::BuildPath("swarm-demo.input"));
    SwarmDemoDirector& director = run.director();
    ASSERT_TRUE(run.RunUntil([&] { return director.BallsAtFinish() >= 0; }, 60 * 20, [&] { run.finger.Steer(); }))
        << "the swarm reaches the finish";
    run.finger.Release();
    std::vector<std::string> expected = {"Piece2/Gates/GateL +10: 11 balls",
                                         "Piece3/Gates/GateL x3: 33 balls",
                                         "Piece4/Gates/GateR +15: 48 balls"};
    EXPECT_EQ(director.Gates(), expected);
    EXPECT_GT(director.BallsAtFinish(), 30) << "the pit, the obstacles and the pins cost a few, not most";
    EXPECT_LE(director.BallsAtFinish(), 48);

    // Tap when the swinging arrow points straight ahead.
    ASSERT_TRUE(run.RunUntil([&] { float a = run.ShootDir(); return a > 0.45f && a < 0.55f; }, 60 * 10)) << "the arrow swings";
    run.Tap(0.5f, 0.5f);
    ASSERT_TRUE(run.RunUntil([&] { return log.Contains("SwarmDemo: the run won"); }, 60 * 8)) << "won after the shot";
    auto summary = director.Summary();
    ASSERT_FALSE(summary.empty());
    int knocked = 0, all = 0;
    ASSERT_EQ(std::sscanf(summary.back().c_str(), "giant pins knocked: %d/%d", &knocked, &all), 2) << summary.back();
    EXPECT_EQ(all, 10);
    EXPECT_GE(knocked, 5) << "a straight shot at a full-size ball knocks most of them";
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

// Each picture shows what its moment is about where the game put it; they stay in the build folder.
TEST(SwarmDemo, ScreenshotsOfTheGateTheJumpTheMergeAndTheAim) {
    using testing_support::NotOneColour;
    DemoRun run(true);
    auto z = [&] { return run.swarm().GetAveragePosition().z; };
    auto steer = [&] { run.finger.Steer(); };
    ASSERT_TRUE(run.RunUntil([&] { return z() > 52; }, 60 * 10, steer));
    testkit::Shot gate = testkit::TakeShot(run, "swarm-demo-1-gate.png");
    ASSERT_TRUE(NotOneColour(gate.image)) << gate.path;
    testkit::ExpectSwarmShown(run, gate);
    testkit::ExpectCountLabelOverSwarm(run, gate);
    testkit::ExpectNextGatesShown(run, gate);

    ASSERT_TRUE(run.RunUntil([&] {
        for (const auto& b : run.swarm().Balls())
            if (b && b->position().y > 3) return true;
        return false;
    }, 60 * 10, steer));
    testkit::Shot jump = testkit::TakeShot(run, "swarm-demo-2-jump.png");
    ASSERT_TRUE(NotOneColour(jump.image)) << jump.path;
    testkit::ExpectSwarmShown(run, jump);
    testkit::ExpectCountLabelOverSwarm(run, jump);

    ASSERT_TRUE(run.RunUntil([&] { return run.director().BallsAtFinish() >= 0; }, 60 * 10, steer));
    run.finger.Release();
    run.Step(45);
    testkit::Shot merge = testkit::TakeShot(run, "swarm-demo-3-merge.png");
    ASSERT_TRUE(NotOneColour(merge.image)) << merge.path;
    testkit::ExpectGiantBallShown(run, merge);

    ASSERT_TRUE(run.RunUntil([&] { return run.ShootDir() >= 0; }, 60 * 10));
    run.Step(20);
    testkit::Shot aim = testkit::TakeShot(run, "swarm-demo-4-aim.png");
    ASSERT_TRUE(NotOneColour(aim.image)) << aim.path;
    testkit::ExpectGiantBallShown(run, aim);
    testkit::ExpectArrowShown(run, aim);
    testkit::ExpectGiantPinsShown(run, aim, 8);
}

} // namespace
