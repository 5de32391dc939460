/*
 * Checks the debug overlay's table of named values and the frame-time smoothing of its component.
 * A value is published with a duration, stamped with the engine's time, listed as text and dropped
 * by an explicit prune. The table is static and outlives a test, so the fixture clears it on both
 * sides. Steps of 0.25 s are exact in binary, which lets the tests hit a duration's very end.
 */
#include "framework/helpers/FPSDisplay.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "tests/support/TestContext.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Orvane::Helpers::FPSDisplay;

class FPSDisplayTest : public ::testing::Test {
protected:
    void SetUp() override { FPSDisplay::ResetForTests(); }
    void TearDown() override { FPSDisplay::ResetForTests(); }
    testing_support::TestContext ctx;
};

TEST_F(FPSDisplayTest, PublishingReplacesByNameWithoutAnyComponent) {
    ctx.Step(2, 0.25f);
    FPSDisplay::AddOrReplaceValue("BallCount", 12, 0);
    ctx.Step(2, 0.25f);
    FPSDisplay::AddOrReplaceValue("BallCount", 13, 2.5f);
    ASSERT_EQ(FPSDisplay::customValues().size(), 1u);
    const auto& v = FPSDisplay::customValues().at("BallCount");
    EXPECT_EQ(v.value, "13");
    EXPECT_EQ(v.duration, 2.5f);
    // Four steps of 0.25 s make 1.0, the time of the second publish; the first was at 0.5.
    EXPECT_EQ(v.timestamp, 1.0f);
}

TEST_F(FPSDisplayTest, TextListsNameAndValueLinesWithoutATrailingNewline) {
    EXPECT_EQ(FPSDisplay::GetCustomValuesText(), "");
    FPSDisplay::AddOrReplaceValue("Span", 3.5f, 1);
    FPSDisplay::AddOrReplaceValue("BallCount", 12, 0);
    // Lines are sorted by name, not by publishing order: Span was published first.
    EXPECT_EQ(FPSDisplay::GetCustomValuesText(), "BallCount: 12\nSpan: 3.5");
    FPSDisplay::AddOrReplaceValue("SHOOT DIR", 0.25f, 0);
    FPSDisplay::AddOrReplaceValue("Label", std::string("text"), 0);
    EXPECT_EQ(FPSDisplay::GetCustomValuesText(), "BallCount: 12\nLabel: text\nSHOOT DIR: 0.25\nSpan: 3.5");
}

TEST_F(FPSDisplayTest, PruningDropsEntriesPastTheirDuration) {
    ctx.Step(1, 0.25f);
    FPSDisplay::AddOrReplaceValue("BallCount", 12, 0);
    FPSDisplay::AddOrReplaceValue("Span", 3.5f, 1);
    FPSDisplay::UpdateCustomValues();
    EXPECT_EQ(FPSDisplay::customValues().size(), 2u) << "same instant: not yet past";
    ctx.Step(1, 0.25f);
    FPSDisplay::UpdateCustomValues();
    EXPECT_EQ(FPSDisplay::customValues().count("BallCount"), 0u);
    EXPECT_EQ(FPSDisplay::customValues().count("Span"), 1u);
    ctx.Step(3, 0.25f);  // exactly one second after publishing
    FPSDisplay::UpdateCustomValues();
    // The age now equals the duration of 1 s, and an entry goes only when it is older than that.
    EXPECT_EQ(FPSDisplay::customValues().count("Span"), 1u);
    ctx.Step(1, 0.25f);
    FPSDisplay::UpdateCustomValues();
    EXPECT_TRUE(FPSDisplay::customValues().empty());
}

TEST_F(FPSDisplayTest, ComponentSmoothsTheUnscaledFrameTimeAsFastAtAnyFrameRate) {
    auto& display = ctx.scene().CreateObject("FPS").AddComponent<FPSDisplay>();
    // With game time stopped, only the unscaled frame time can move the average.
    ctx.engine().time().SetTimeScale(0);
    // At 60 frames a second, a tenth of the way a frame.
    ctx.Step(1, 1.0f / 60);
    EXPECT_NEAR(display.deltaTime, 0.1f / 60, 1e-7f);
    ctx.Step(1, 1.0f / 60);
    // From 0.1 a further tenth of the remaining 0.9 gives 0.19.
    EXPECT_NEAR(display.deltaTime, 0.19f / 60, 1e-7f);
    // Half a second after a change of frame rate it has gone the same share of the way to the new
    // frame time, however many frames that was.
    for (int fps : {30, 60, 120, 20}) {
        const float frameTime = 1.0f / static_cast<float>(fps);
        const float from = display.deltaTime;
        // Half a second is 30 frames at 60 fps, hence the share 1 - 0.9^30, about 0.958, even when
        // only 10 frames run at 20 fps.
        ctx.Step(fps / 2, frameTime);
        EXPECT_NEAR((display.deltaTime - from) / (frameTime - from), 1 - std::pow(0.9f, 30.0f), 1e-4f) << fps << " fps";
    }
    ctx.Step(200, 0.5f);
    EXPECT_NEAR(display.deltaTime, 0.5f, 1e-4f);
}

} // namespace
