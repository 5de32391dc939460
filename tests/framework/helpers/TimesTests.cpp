/*
 * Checks named time scales: a static table maps a name to a factor, DeltaTime multiplies the
 * engine's frame time by it, and a tween can drive an entry over time. The table and the tween
 * library outlive a single test, so the fixture clears both before and after each one. Frames are
 * stepped with fixed lengths, which keeps the products exact.
 */
#include "framework/helpers/Times.h"

#include "engine/core/Errors.h"
#include "engine/tween/Tweens.h"
#include "tests/support/TestContext.h"

#include <gtest/gtest.h>

namespace {

class TimesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Times::ResetForTests();
        engine::Tweens::Reset();
    }
    void TearDown() override {
        Times::ResetForTests();
        engine::Tweens::Reset();
    }
    testing_support::TestContext ctx;
};

// Runs the call and demands an EngineError with exactly this text; a call that returns normally is
// reported as a failure.
void ExpectWrongName(const std::function<void()>& call) {
    try {
        call();
        ADD_FAILURE() << "no error";
    } catch (const engine::EngineError& e) {
        EXPECT_STREQ(e.what(), "Wrong name given");
    }
}

TEST_F(TimesTest, UnsetNamesRunAtOneAndEmptyNamesAreRefused) {
    EXPECT_EQ(Times::GetTimeScale("never"), 1.0f);
    EXPECT_TRUE(Times::timeScales().empty()) << "reading adds nothing";
    // Reading the scale of an empty name is tolerated and gives 1, whereas the three calls below
    // refuse it and leave the table empty.
    EXPECT_EQ(Times::GetTimeScale(""), 1.0f);
    ExpectWrongName([] { Times::DeltaTime(""); });
    ExpectWrongName([] { Times::SetTimeScale("", 2); });
    ExpectWrongName([] { Times::TweenTimeScale("", 2, 1); });
    EXPECT_TRUE(Times::timeScales().empty());
}

TEST_F(TimesTest, DeltaTimeScalesTheEngineFrameTimeByName) {
    ctx.Step(1, 0.25f);
    Times::SetTimeScale("slow", 0.5f);
    Times::SetTimeScale("Slow", 4);
    // The frame lasted 0.25, so a scale of 0.5 gives 0.125, and 4 gives 1. A name with no entry
    // gets the frame time unchanged.
    EXPECT_EQ(Times::DeltaTime("slow"), 0.125f);
    EXPECT_EQ(Times::DeltaTime("Slow"), 1.0f) << "names compare exactly";
    EXPECT_EQ(Times::DeltaTime("other"), 0.25f);
    Times::SetTimeScale("slow", 2);
    EXPECT_EQ(Times::DeltaTime("slow"), 0.5f);
}

TEST_F(TimesTest, TweenDrivesTheEntryFromOneAndCarriesTheId) {
    engine::Tween t = Times::TweenTimeScale("fx", 3, 1);
    EXPECT_EQ(Times::timeScales().at("fx"), 1.0f) << "an absent entry starts at 1";
    EXPECT_EQ(t.Id(), "$TimeScaleTween-fx");
    // Two frames of 0.25 are half of the one-second tween. The easing isn't assumed, so the middle
    // value is just bounded between 1 and 3.
    ctx.Step(2, 0.25f);
    const float mid = Times::GetTimeScale("fx");
    EXPECT_GT(mid, 1.0f);
    EXPECT_LT(mid, 3.0f);
    ctx.Step(2, 0.25f);
    EXPECT_EQ(Times::GetTimeScale("fx"), 3.0f);

    // A running tween is stopped through the library by its id; the entry stays where it was.
    Times::TweenTimeScale("fx", 0, 1);
    ctx.Step(1, 0.25f);
    const float stopped = Times::GetTimeScale("fx");
    // Kill returns how many tweens it stopped. A result of 1 also shows that the finished first
    // tween no longer counts under this id.
    EXPECT_EQ(engine::Tweens::Kill("$TimeScaleTween-fx"), 1);
    ctx.Step(2, 0.25f);
    EXPECT_EQ(Times::GetTimeScale("fx"), stopped);
}

} // namespace
