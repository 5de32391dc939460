// The SwarmDemo track played headless by a scripted finger, through the game's own wiring: the
// steering takes the better gate of each pair, the swarm jumps the pit, merges and is shot straight.
// The input it gives is recorded into the build folder, so `swarmbowl --headless --scene SwarmDemo
// --input build/<preset>/swarm-demo.input` replays the same run; four screenshots of it go there too.
#include "engine/core/Log.h"
#include "game/swarm/SwarmController.h"
#include "game/swarm/demo/SwarmDemoDirector.h"
#include "tests/testkit/Finger.h"
#include "tests/testkit/GameSession.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

// The SwarmDemo scene with its first frame run, and the finger on its good line.
struct DemoRun : testkit::GameSession {
    explicit DemoRun(bool window, const std::string& record = {})
        : GameSession({.prefs = testkit::BuildPath("swarm_demo_test_prefs.sqlite3"),
                       .keepPrefs = true,  // both tests share the store and may run at once
                       .window = window,
                       .recordInput = record}) {
        Load("SwarmDemo");
        Step();
    }
    SwarmController& swarm() { return *Swarm(); }
    SwarmDemoDirector& director() { return *engine().sceneManager().FindObjectOfType<SwarmDemoDirector>(); }
    // Screenshots go into the build folder.
    void Shot(const char* name) {
        const std::string path = testkit::BuildPath(name);
        EXPECT_TRUE(Screenshot(path)) << path;
    }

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

TEST(SwarmDemo, ScreenshotsOfTheGateTheJumpTheMergeAndTheAim) {
    DemoRun run(true);
    auto z = [&] { return run.swarm().GetAveragePosition().z; };
    auto steer = [&] { run.finger.Steer(); };
    ASSERT_TRUE(run.RunUntil([&] { return z() > 52; }, 60 * 10, steer));
    run.Shot("swarm-demo-1-gate.png");
    ASSERT_TRUE(run.RunUntil([&] {
        for (const auto& b : run.swarm().Balls())
            if (b && b->position().y > 3) return true;
        return false;
    }, 60 * 10, steer));
    run.Shot("swarm-demo-2-jump.png");
    ASSERT_TRUE(run.RunUntil([&] { return run.director().BallsAtFinish() >= 0; }, 60 * 10, steer));
    run.finger.Release();
    run.Step(45);
    run.Shot("swarm-demo-3-merge.png");
    ASSERT_TRUE(run.RunUntil([&] { return run.ShootDir() >= 0; }, 60 * 10));
    run.Step(20);
    run.Shot("swarm-demo-4-aim.png");
}

} // namespace
