#include "engine/tween/TweenModule.h"

#include "EngineFixture.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

#include <string>
#include <vector>

namespace engine::testing {
namespace {

using TweenModuleTest = EngineFixture;

// Starts a linear tween of its own value in its first Update and notes the value every LateUpdate.
class Starter : public Component {
public:
    void Update() override {
        if (!started_) Tween::To([this] { return value; }, [this](float v) { value = v; }, 1, 1).SetEase(Ease::Linear);
        started_ = true;
    }
    void LateUpdate() override { seen.push_back(value); }
    float value = 0;
    std::vector<float> seen;

private:
    bool started_ = false;
};

TEST_F(TweenModuleTest, TweensAdvanceAfterUpdateAndCountFromTheFrameTheyWereMadeIn) {
    auto& starter = Make().AddComponent<Starter>();
    float before = 0;
    Tween::To([&] { return before; }, [&](float v) { before = v; }, 1, 1).SetEase(Ease::Linear);
    Step(5);
    // Made before the first frame: that frame's time counts. Made in an Update: it starts in that
    // frame's tween phase (LateUpdate already sees its start) and moves from the next frame on.
    EXPECT_EQ(before, 1);
    EXPECT_EQ(starter.seen, (std::vector<float>{0, 0.25f, 0.5f, 0.75f, 1}));
}

TEST_F(TweenModuleTest, PausedGameTimeStopsScaledTweensButNotUnscaledOnes) {
    float scaled = 0, unscaled = 0;
    Tween::To([&] { return scaled; }, [&](float v) { scaled = v; }, 1, 1).SetEase(Ease::Linear);
    Tween::To([&] { return unscaled; }, [&](float v) { unscaled = v; }, 1, 1)
        .SetEase(Ease::Linear)
        .SetClock(TweenClock::Unscaled);
    ctx.engine().time().SetTimeScale(0);
    Step(2);
    EXPECT_EQ(scaled, 0);
    EXPECT_FLOAT_EQ(unscaled, 0.5f);
    ctx.engine().time().SetTimeScale(0.5f);
    Step(2);
    EXPECT_FLOAT_EQ(scaled, 0.25f);
    EXPECT_EQ(unscaled, 1);
}

// Starts a sequence in its first Update: a call at once, then a call half a second later.
class SequenceStarter : public Component {
public:
    void Update() override {
        ++frame;
        if (frame != 1) return;
        Sequence::Create()
            .AppendCallback([this] { events.push_back("now " + std::to_string(frame)); })
            .AppendInterval(0.5f)
            .AppendCallback([this] { events.push_back("later " + std::to_string(frame)); });
    }
    int frame = 0;
    std::vector<std::string> events;
};

TEST_F(TweenModuleTest, SequenceMadeInAFrameCallsAtItsTimesCountedFromThatFrame) {
    auto& starter = Make().AddComponent<SequenceStarter>();
    Step(4);
    EXPECT_EQ(starter.events, (std::vector<std::string>{"now 1", "later 3"}));
}

TEST(TweenModuleLifetime, TheEngineGoingEmptiesTheLibraryAndRestoresItsSettings) {
    Tweens::Reset();
    float v = 0;
    Tween t;
    {
        testing_support::TestContext ctx;
        ASSERT_NE(ctx.engine().FindModule<TweenModule>(), nullptr);  // every test engine has one
        Tweens::SetCapacity(2000, 200);
        Tweens::SetDefaultEase(Ease::Linear);
        t = Tween::To([&] { return v; }, [&](float x) { v = x; }, 1, 10);
        ctx.Step(1, 0.25f);
    }
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(Tweens::ActiveTweens(), 0);
    EXPECT_EQ(Tweens::TweenCapacity(), 200);
    EXPECT_EQ(Tweens::DefaultEase().ease, Ease::OutQuad);
}

} // namespace
} // namespace engine::testing
