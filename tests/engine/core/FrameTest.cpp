/*
 * Checks how one engine frame divides its time: fixed steps are paid from accumulated game time,
 * Update runs once per frame, and a failing component is contained. Recorder counts the calls, and
 * TestContext steps the engine with a chosen frame time, so no real clock is involved. The last
 * test covers the clock that restarts with a scene load.
 */
#include "tests/engine/core/Recorder.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "tests/support/TestContext.h"

#include <gtest/gtest.h>

#include <stdexcept>

using core_tests::Recorder;

// Time left over from a frame carries on to the next. At 1/60 s a frame is shorter than a step of
// 0.02 s, so some frames run no step, yet sixty of them still make fifty.
TEST(Frame, FixedStepsPerFrameFollowTheAccumulatedTime) {
    struct Case {
        float frameTime;
        int frames;
        int expectedSteps;
    };
    const Case cases[] = {
        {1.0f / 60, 60, 50},  // one second of frames: fifty steps of 0.02 s
        {0.02f, 10, 10},
        {0.04f, 5, 10},
        {0.01f, 10, 5},
        {1.0f, 1, 16},        // a long frame is cut to 1/3 s: sixteen steps, the rest carried
        {0.0f, 10, 0},
    };
    for (const Case& c : cases) {
        // A new engine for each case, so no leftover time from the previous case adds a step.
        testing_support::TestContext ctx;
        auto& r = ctx.scene().CreateObject("R").AddComponent<Recorder>();
        ctx.Step(c.frames, c.frameTime);
        EXPECT_EQ(r.fixedUpdates, c.expectedSteps) << "frame time " << c.frameTime << " x " << c.frames;
    }
}

TEST(Frame, TimeScaleZeroStopsGameTimeAndFixedStepsButNotUnscaledTime) {
    testing_support::TestContext ctx;
    auto& r = ctx.scene().CreateObject("R").AddComponent<Recorder>();
    ctx.Step(10, 0.02f);
    const engine::Time& t = ctx.engine().time();
    // Copied as numbers, because t refers to the live clock and changes with each step below.
    float gameTime = t.time(), unscaled = t.unscaledTime();
    int steps = r.fixedUpdates;
    ctx.engine().time().SetTimeScale(0);
    ctx.Step(10, 0.02f);
    EXPECT_FLOAT_EQ(t.time(), gameTime);
    EXPECT_FLOAT_EQ(t.deltaTime(), 0);
    EXPECT_EQ(r.fixedUpdates, steps);
    EXPECT_NEAR(t.unscaledTime(), unscaled + 0.2f, 1e-5);
    EXPECT_EQ(r.updates, 20) << "Update keeps running while paused";
    // At double speed a frame of 0.02 s gives 0.04 s of game time, hence two fixed steps. The
    // paused frames left nothing behind to catch up on.
    ctx.engine().time().SetTimeScale(2);
    ctx.Step(1, 0.02f);
    EXPECT_EQ(r.fixedUpdates, steps + 2);
    EXPECT_EQ(t.frameCount(), 21);
}

namespace {

// Fails in each Update, to show that the exception stays within this one component.
class Thrower : public engine::Component {
public:
    void Update() override { throw std::runtime_error("boom in update"); }
};

class Counter : public engine::Component {
public:
    void Update() override { ++count; }
    int count = 0;
};

} // namespace

TEST(Frame, AThrowingUpdateIsLoggedAndStopsNeitherOthersNorLaterFrames) {
    testing_support::TestContext ctx;
    engine::LogCapture log;
    ctx.scene().CreateObject("Bad").AddComponent<Thrower>();
    // Created after the thrower, so its update comes later in the same frame and would be lost if
    // the exception ended the loop.
    auto& counter = ctx.scene().CreateObject("Good").AddComponent<Counter>();
    ctx.Step(3);
    EXPECT_EQ(counter.count, 3);
    // One error per frame: the component is not switched off after its first failure.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 3);
    EXPECT_TRUE(log.Contains("Thrower on 'Bad' failed in Update: boom in update", engine::LogLevel::Error));
}

TEST(Frame, TimeSinceLevelLoadRestartsOnlyWithASingleLoad) {
    testing_support::TestContext ctx;
    ctx.Step(30);
    // This load adds a scene beside the existing one, so the clock keeps the 0.5 s from thirty
    // frames.
    ctx.LoadText(R"({"objects": []})", "Added");
    EXPECT_NEAR(ctx.engine().time().timeSinceLevelLoad(), 30.0f / 60, 1e-4);
    // Single mode replaces the loaded scenes and restarts the clock, leaving only the two frames
    // that follow.
    ctx.engine().sceneManager().LoadSceneFromText("Replacing", R"({"objects": []})", engine::LoadSceneMode::Single);
    ctx.Step(2);
    EXPECT_NEAR(ctx.engine().time().timeSinceLevelLoad(), 2.0f / 60, 1e-4);
}
