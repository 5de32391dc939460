#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Widgets.h"
#include "framework/gui/FadeTransition.h"
#include "framework/gui/MoveByTransition.h"
#include "framework/gui/MoveTransition.h"
#include "framework/gui/NGUIFadeTransition.h"
#include "framework/gui/ScaleTransition.h"
#include "GuiTestSupport.h"

#include <vector>

namespace {

using namespace gui_test;
using namespace Orvane::GameStateManagement::Transitions;
using engine::Vector3;

// Records the frames in which Animate runs.
class CountingTransition : public Transition {
public:
    // Holds one frame number per call, so its size tells how often Animate ran and its values tell
    // when.
    std::vector<long long> animatedIn;
    void Animate() override { animatedIn.push_back(engine().time().frameCount()); }
};

class TransitionTest : public GuiTest {
protected:
    // The returned object belongs to the scene inside the test context, so the reference is good
    // only until that scene is unloaded.
    engine::GameObject& Object(const std::string& components = "") {
        engine::Scene& s = Load(R"({"name": "Screen", "components": [{"type": "GameStateChangeWatcher"})" +
                                (components.empty() ? "" : ", " + components) + "]}");
        return *s.FindByPath("Screen");
    }
};

TEST_F(TransitionTest, AnimateRunsInTheFirstFrameThatTakesTheDelayBelowZero) {
    struct Case {
        const char* what;
        float delay;
        std::vector<float> timeScales;  // one per frame after the start
        int animatedInFrame;            // 1 = the first frame after the start, 0 = never
    };
    // Each frame takes 0.0625 s times the time scale off the delay. For 0.125 that leaves 0.0625,
    // then 0, then -0.0625, so the third frame animates. At scale 0 nothing is taken off, and even
    // a delay of 0 does not drop below zero. Rows that animate run one frame longer than needed,
    // so a second call would be noticed.
    const Case cases[] = {
        {"delay 0: the next frame, not the starting call", 0, {1, 1}, 1},
        {"a delay of one and a half frames", 0.09375f, {1, 1, 1}, 2},
        {"a delay of exactly two frames reaches zero, not below it", 0.125f, {1, 1, 1, 1}, 3},
        {"a paused game waits", 0, {0, 0, 0, 1, 1}, 4},
        {"paused for good, it never animates", 0.0625f, {0, 0, 0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::GameObject& o = Object();
        auto& t = o.AddComponent<CountingTransition>();
        t.delay = c.delay;
        Step();
        const long long started = ctx.engine().time().frameCount();
        t.StartAnimation();
        EXPECT_TRUE(t.playing());
        EXPECT_TRUE(t.animatedIn.empty());
        for (float scale : c.timeScales) {
            ctx.engine().time().SetTimeScale(scale);
            Step();
        }
        // The context outlives the row, so a scale of 0 left here would carry over into the next
        // one.
        ctx.engine().time().SetTimeScale(1);
        if (c.animatedInFrame == 0) {
            EXPECT_TRUE(t.animatedIn.empty());
        } else {
            ASSERT_EQ(t.animatedIn.size(), 1u) << "once per start";
            EXPECT_EQ(t.animatedIn[0] - started, c.animatedInFrame);
        }
        EXPECT_TRUE(t.playing()) << "still set after the animation has begun";
        // Each row loads a scene with its own bus and state manager, so the old scene has to go
        // first.
        ctx.scenes().UnloadAll();
    }
}

TEST_F(TransitionTest, TheDefaultScaleTransitionGrowsFromZeroToOneOverFourTenthsOutCubic) {
    engine::GameObject& o = Object(R"({"type": "ScaleTransition"})");
    auto& t = *o.GetComponent<ScaleTransition>();
    EXPECT_EQ(t.duration, 0.4f);
    EXPECT_EQ(t.ease, engine::Ease::OutCubic);
    Step();
    t.PrepareAnimation();
    t.StartAnimation();  // prepares once more: the same pose
    EXPECT_EQ(o.transform().localScale(), Vector3(0));
    Step();  // animates: the tween starts and writes its start value
    EXPECT_EQ(o.transform().localScale(), Vector3(0));
    Step(2);
    // Two frames after the tween's start 0.125 s have passed, or 0.3125 of the duration. OutCubic
    // gives 1 - 0.6875 cubed, about 0.675.
    float expected = engine::EvaluateEase(engine::Ease::OutCubic, 0.125f / 0.4f, 1, 0.7f);
    EXPECT_FLOAT_EQ(o.transform().localScale().x, expected);
    EXPECT_EQ(o.transform().localScale(), Vector3(o.transform().localScale().x)) << "uniform";
    // Seven moving frames in all, the first count to pass 0.4 s; six would make only 0.375 s.
    Step(5);  // 0.4375 s in
    EXPECT_EQ(o.transform().localScale(), Vector3(1));
}

TEST_F(TransitionTest, StoppingPreventsTheAnimationOrFreezesItWhereItIs) {
    engine::GameObject& o = Object(R"({"type": "MoveTransition", "from": [0, 0, 0], "to": [0, -8, 0], "delay": 0.125})");
    auto& t = *o.GetComponent<MoveTransition>();
    Step();
    t.StartAnimation();
    Step();
    t.StopAnimation();
    EXPECT_FALSE(t.playing());
    Step(10);
    EXPECT_EQ(o.transform().position(), Vector3(0)) << "stopped during its delay, it never moves";
    EXPECT_FALSE(t.TweenIds().has_value()) << "no tween was ever made";

    t.StartAnimation();
    Step(5);  // delay over after 3 frames, then two frames of moving
    float y = o.transform().position().y;
    EXPECT_LT(y, 0);
    EXPECT_GT(y, -8);
    t.StopAnimation();
    Step(10);
    EXPECT_EQ(o.transform().position().y, y) << "killed without completing";
    EXPECT_EQ(engine::Tweens::ActiveTweens(), 0);
    // The first run was stopped before it made a tween, so only the second added an id, and the id
    // stays after its tween is killed.
    EXPECT_EQ(t.TweenIds()->size(), 1u);
}

TEST_F(TransitionTest, MoveByFromTheOffsetSlidesBackToTheRecordedPositionEveryTime) {
    engine::GameObject& o = Object(R"({"type": "MoveByTransition", "offset": [4, 0, 0], "from": true})");
    // Set after the object's creation but before its first frame. The recorded position matches
    // this one, so it is not fixed at creation.
    o.transform().SetPosition({1, 2, 3});
    auto& t = *o.GetComponent<MoveByTransition>();
    Step();
    EXPECT_EQ(t.InitialPosition(), Vector3(1, 2, 3));
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        t.StartAnimation();
        Step();
        // The starting pose is the recorded position plus the offset, 1 + 4 = 5 in x. The frame
        // just run only starts the tween, so nothing has moved back yet.
        EXPECT_EQ(o.transform().position(), Vector3(5, 2, 3)) << "jumps to the offset first";
        Step(8);
        EXPECT_EQ(o.transform().position(), Vector3(1, 2, 3));
    }
    t.from = false;
    t.StartAnimation();
    Step(9);
    EXPECT_EQ(o.transform().position(), Vector3(5, 2, 3)) << "without `from` it slides away by the offset";
    // Two runs with `from` and one without make three ids.
    EXPECT_EQ(t.TweenIds()->size(), 3u) << "the id list only grows";
}

TEST_F(TransitionTest, FadesPrepareTheirAlphaAndFailWithoutTheirGroupOrPanel) {
    engine::GameObject& o = Object(R"({"type": "FadeTransition", "initialAlpha": 0.2, "targetAlpha": 0.8},
                                      {"type": "CanvasGroup"}, {"type": "UIPanel"},
                                      {"type": "NGUIFadeTransition", "initialAlpha": 0.1, "targetAlpha": 0.6, "ease": "Linear"})");
    auto& fade = *o.GetComponent<FadeTransition>();
    auto& ngui = *o.GetComponent<NGUIFadeTransition>();
    Step();
    fade.StartAnimation();
    ngui.StartAnimation();
    // No frame has run yet, so these alphas were written by StartAnimation itself. Values such as
    // 0.2 are not exact in binary, hence the tolerant comparison.
    EXPECT_FLOAT_EQ(o.GetComponent<engine::CanvasGroup>()->alpha, 0.2f);
    EXPECT_FLOAT_EQ(o.GetComponent<engine::UIPanel>()->alpha(), 0.1f);
    Step(8);
    EXPECT_FLOAT_EQ(o.GetComponent<engine::CanvasGroup>()->alpha, 0.8f);
    EXPECT_FLOAT_EQ(o.GetComponent<engine::UIPanel>()->alpha(), 0.6f);

    engine::GameObject& bare = ctx.scene().CreateObject("Bare");
    auto& lost = bare.AddComponent<FadeTransition>();
    auto& lostNgui = bare.AddComponent<NGUIFadeTransition>();
    // Turns the outcome into text, so that a start that does not throw shows up as a mismatch.
    // Exceptions other than EngineError pass through and fail the test.
    auto message = [](Transition& t) {
        try {
            t.StartAnimation();
        } catch (const engine::EngineError& e) {
            return std::string(e.what());
        }
        return std::string("no failure");
    };
    EXPECT_EQ(message(lost), "AlphaAnimation works only with Canvas Group");
    EXPECT_EQ(message(lostNgui), "NGUIFadeTransition works only with Canvas Group");
    EXPECT_FALSE(lost.playing()) << "the failure comes before the start";
}

} // namespace
