/*
 * Covers the state that all tweens share: capacities, defaults, the counts of living tweens and
 * sequences, and the calls that end everything at once. Each test sets its own small capacities or
 * defaults, creates tweens against them and reads the totals back. The fixture's reset between
 * tests keeps one test's settings out of the next.
 */
#include "engine/tween/Tweens.h"

#include "TweenFixture.h"
#include "engine/core/Errors.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

#include <vector>

namespace engine::testing {
namespace {

using TweensTest = TweenFixture;

TEST_F(TweensTest, CapacityGrowsOnDemandWithOneWarningPerGrowth) {
    Tweens::SetCapacity(2, 1);
    std::vector<float> values(5, 0);
    // Each tween holds a reference to a vector element, so the vector must not be resized while
    // they run.
    for (float& v : values) Tween::To([&v] { return v; }, [&v](float x) { v = x; }, 1, 0.5f);
    EXPECT_EQ(Tweens::TweenCapacity(), 8); // 2 -> 4 at the third, 4 -> 8 at the fifth
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
    EXPECT_TRUE(log.Contains("more than 2 tweens alive at once; capacity raised to 4", LogLevel::Warning));
    Sequence::Create();
    Sequence::Create();
    EXPECT_EQ(Tweens::SequenceCapacity(), 2);
    EXPECT_TRUE(log.Contains("more than 1 sequences alive at once; capacity raised to 2", LogLevel::Warning));
    // Two frames cover the 0.5 s duration, and the empty sequences end within them too.
    Run(2);
    for (float v : values) EXPECT_EQ(v, 1);
    EXPECT_EQ(Tweens::ActiveTweens(), 0);
    EXPECT_EQ(Tweens::ActiveSequences(), 0);
}

TEST_F(TweensTest, CapacityNeverDropsBelowWhatIsAliveAndRejectsNegatives) {
    Tweens::SetCapacity(2000, 200);
    EXPECT_EQ(Tweens::TweenCapacity(), 2000);
    EXPECT_EQ(Tweens::SequenceCapacity(), 200);
    for (int i = 0; i < 3; ++i) Tween::To([] { return 0.0f; }, [](float) {}, 1, 1);
    Tweens::SetCapacity(1, 0);
    // Three tweens are alive, so the request for 1 is raised to 3.
    EXPECT_EQ(Tweens::TweenCapacity(), 3);
    EXPECT_THROW(Tweens::SetCapacity(-1, 0), ArgumentOutOfRange);
    EXPECT_THROW(Tweens::SetCapacity(0, -1), ArgumentOutOfRange);
}

TEST_F(TweensTest, KillAllAndResetLeaveNothingRunning) {
    float v = 0;
    int completions = 0;
    Tween::To([&] { return v; }, [&](float x) { v = x; }, 1, 1).OnComplete([&] { ++completions; });
    Sequence::Create().Append(Tween::To([&] { return v; }, [&](float x) { v = x; }, 2, 1)).OnComplete([&] { ++completions; });
    // The result is 2, not 3: the lone tween and the sequence count, while the tween appended to
    // the sequence goes with it.
    EXPECT_EQ(Tweens::KillAll(), 2);
    EXPECT_EQ(Tweens::ActiveTweens(), 0);
    EXPECT_EQ(completions, 0);

    Tween kept = Tween::To([&] { return v; }, [&](float x) { v = x; }, 1, 1);
    Tweens::SetDefaultEase(Ease::InBounce);
    Tweens::SetDefaultClock(TweenClock::Unscaled);
    Tweens::SetCapacity(1, 1);
    // Everything set above differs from the defaults, so each check below can fail if the reset
    // misses a setting.
    Tweens::Reset();
    EXPECT_FALSE(kept.IsActive());
    EXPECT_EQ(Tweens::DefaultEase().ease, Ease::OutQuad);
    EXPECT_EQ(Tweens::DefaultClock(), TweenClock::Scaled);
    EXPECT_EQ(Tweens::TweenCapacity(), 200);
    EXPECT_EQ(Tweens::SequenceCapacity(), 50);
    Tween next = Tween::To([&] { return v; }, [&](float x) { v = x; }, 1, 1);
    EXPECT_FALSE(kept.IsActive()); // a handle from before the reset finds nothing new
    EXPECT_TRUE(next.IsActive());
}

} // namespace
} // namespace engine::testing
