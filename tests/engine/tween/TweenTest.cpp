/*
 * Follows single tweens from creation to their end: the values written, delays, clocks, ids,
 * kills, callbacks, errors and the reuse of handles. Tests build a tween, often through Prop, and
 * then move time by hand with Run or RunPaused, so no value moves between those calls. The tween
 * library is shared state, which the fixture resets before and after each test. Getters, setters
 * and callbacks capture locals by reference, so those locals have to stay alive for as long as
 * their tween can still be stepped.
 */
#include "engine/tween/Tween.h"

#include "TweenFixture.h"
#include "engine/core/Errors.h"

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine::testing {
namespace {

using TweenTest = TweenFixture;

// A float property with a history of every value written to it.
struct Prop {
    float value = 0;
    // Grows by one per setter call, so its size counts the steps that reached the property. A
    // direct assignment to value leaves no entry.
    std::vector<float> writes;
    Tween To(float end, float duration) {
        // Both lambdas hold `this`, so a Prop has to keep its address while its tween runs. No
        // ease is set here: the library's default applies unless the caller chains SetEase.
        return Tween::To([this] { return value; }, [this](float v) { value = v; writes.push_back(v); }, end, duration);
    }
};

TEST_F(TweenTest, ValuesFollowTheCurveAtKnownTimesAndCompleteOnTheEnd) {
    Prop linear, back, defaulted;
    int completions = 0;
    Tween a = linear.To(10, 1).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    back.To(1, 1).SetEase(Ease::OutBack);
    defaulted.To(1, 1);

    Run(); // 0.25 s
    EXPECT_FLOAT_EQ(linear.value, 2.5f);
    Run(); // 0.5 s
    EXPECT_FLOAT_EQ(linear.value, 5);
    // Out-back at half time is 1 + 2.70158 * (-0.5)^3 + 1.70158 * (-0.5)^2 = 1.0876975. Out-quad
    // is 1 - 0.5^2 = 0.75.
    EXPECT_NEAR(back.value, 1.0876975f, 1e-5f); // back overshoots past its end
    EXPECT_FLOAT_EQ(defaulted.value, 0.75f);    // the library's default is out-quad
    EXPECT_TRUE(a.IsActive());
    EXPECT_FLOAT_EQ(a.Elapsed(), 0.5f);
    Run(2);
    // The last step has to land on the end value itself, so these comparisons allow no rounding,
    // not even for the curve that overshot.
    EXPECT_EQ(linear.value, 10);
    EXPECT_EQ(back.value, 1);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(a.IsActive());
    Run(2);
    EXPECT_EQ(completions, 1);
    // One write per frame up to the end (2.5, 5, 7.5, 10); the two extra frames add none.
    EXPECT_EQ(linear.writes.size(), 4u);
}

TEST_F(TweenTest, DefaultEaseAndClockApplyToTweensMadeAfterTheyAreSet) {
    Tweens::SetDefaultEase(Ease::Linear);
    Tweens::SetDefaultClock(TweenClock::Unscaled);
    Prop p;
    p.To(1, 1);
    // Only real time passes, half of the duration. A scaled clock would leave 0 and out-quad would
    // give 0.75, so 0.5 shows that both settings reached the tween.
    RunPaused(2);
    EXPECT_FLOAT_EQ(p.value, 0.5f);
    EXPECT_EQ(Tweens::DefaultEase().ease, Ease::Linear);
    EXPECT_EQ(Tweens::DefaultClock(), TweenClock::Unscaled);
}

TEST_F(TweenTest, UnscaledClockRunsWhileTheTimeScaleIsZero) {
    Prop scaled, unscaled;
    scaled.To(1, 1).SetEase(Ease::Linear).SetDelay(0.25f);
    unscaled.To(1, 1).SetEase(Ease::Linear).SetDelay(0.25f).SetClock(TweenClock::Unscaled);
    // The first of the three frames uses up the 0.25 s delay, which leaves the unscaled tween 0.5
    // s of movement.
    RunPaused(3);
    EXPECT_EQ(scaled.value, 0);
    EXPECT_TRUE(scaled.writes.empty()); // the delay does not count down either
    EXPECT_FLOAT_EQ(unscaled.value, 0.5f);
    Run();
    EXPECT_EQ(scaled.value, 0); // delay just passed
    EXPECT_FLOAT_EQ(unscaled.value, 0.75f);
}

TEST_F(TweenTest, DelayWaitsAndTheStartIsReadWhenItHasPassed) {
    Prop p;
    p.value = 0;
    p.To(10, 1).SetEase(Ease::Linear).SetDelay(0.5f);
    Run();
    EXPECT_TRUE(p.writes.empty());
    p.value = 4; // moved by someone else during the delay
    Run();       // the delay ends exactly here: the tween starts from 4
    EXPECT_EQ(p.value, 4);
    Run();
    // A quarter of the way from 4 to 10 is 4 + 6 * 0.25 = 5.5. A start read at creation would give
    // 2.5 instead.
    EXPECT_FLOAT_EQ(p.value, 5.5f);
    Run(3);
    EXPECT_EQ(p.value, 10);
}

TEST_F(TweenTest, ADelayEndingMidFrameGivesTheRestOfTheFrameToTheTween) {
    Prop p;
    p.To(1, 1).SetEase(Ease::Linear).SetDelay(0.1f);
    Run();
    // The frame's 0.25 s less the 0.1 s delay leaves 0.15 s of movement. The tolerance is needed
    // because 0.1 has no exact binary form.
    EXPECT_NEAR(p.value, 0.15f, 1e-6f);
}

TEST_F(TweenTest, TweenMadeDuringAFrameFirstMovesInTheNextFrame) {
    Prop first, second;
    // The second tween is created from inside the very update that ends the first, while the
    // library is still stepping its tweens.
    first.To(1, 0.25f).SetEase(Ease::Linear).OnComplete([&] { second.To(1, 1).SetEase(Ease::Linear); });
    Run();
    EXPECT_EQ(first.value, 1);
    EXPECT_TRUE(second.writes.empty());
    Run();
    EXPECT_FLOAT_EQ(second.value, 0.25f);
}

TEST_F(TweenTest, KillByIdMidWayLeavesTheValueWhereItWas) {
    Prop a, b, other;
    int completions = 0;
    a.To(1, 1).SetEase(Ease::Linear).SetId("fade").OnComplete([&] { ++completions; });
    b.To(8, 1).SetEase(Ease::Linear).SetId("fade").OnComplete([&] { ++completions; });
    other.To(1, 1).SetEase(Ease::Linear).SetId("fade2");
    Run(2);
    EXPECT_TRUE(Tweens::IsTweening("fade"));

    // The return value counts the tweens ended, here a and b. Their completion callbacks stay
    // silent because completion was not asked for.
    EXPECT_EQ(Tweens::Kill("fade"), 2);
    EXPECT_FALSE(Tweens::IsTweening("fade"));
    Run(4);
    EXPECT_FLOAT_EQ(a.value, 0.5f);
    // Half of the second had passed at the kill, so b stays at 4 of 8, while the untouched tween
    // uses the extra frames to finish.
    EXPECT_FLOAT_EQ(b.value, 4);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(other.value, 1); // ids compare exactly
    // Ended tweens match nothing; nor does an empty id.
    EXPECT_EQ(Tweens::Kill("fade"), 0);
    EXPECT_EQ(Tweens::Kill(""), 0);
}

TEST_F(TweenTest, KillWithCompleteJumpsToTheEndAndCompletes) {
    Prop p, waiting;
    std::vector<std::string> events;
    p.To(3, 1).SetId("x").OnUpdate([&] { events.push_back("update"); }).OnComplete([&] { events.push_back("complete"); });
    waiting.value = 2;
    waiting.To(5, 1).SetId("x").SetDelay(10);
    Run();
    // Drops the update event of the ordinary frame, so the list checked below holds just what the
    // kill itself causes.
    events.clear();
    // A completing kill ends like a normal last step: the end value is written, then the update
    // callback runs, then the completion callback.
    EXPECT_EQ(Tweens::Kill("x", true), 2);
    EXPECT_EQ(p.value, 3);
    EXPECT_EQ(waiting.value, 5); // never started: reads its start and jumps to the end
    EXPECT_EQ(events, (std::vector<std::string>{"update", "complete"}));
}

TEST_F(TweenTest, KillDuringTheDelayNeverTouchesTheValue) {
    Prop p;
    p.value = 7;
    Tween t = p.To(1, 1).SetDelay(1);
    Run();
    t.Kill();
    // Eight frames are 2 s, as long as delay and duration together, so a tween that had survived
    // the kill would have written by now.
    Run(8);
    EXPECT_EQ(p.value, 7);
    EXPECT_TRUE(p.writes.empty());
}

TEST_F(TweenTest, UpdateRunsAfterEveryWriteAndCompleteLast) {
    Prop p;
    std::vector<float> seen;
    bool completed = false;
    p.To(1, 0.5f).SetEase(Ease::Linear).SetDelay(0.25f)
        .OnUpdate([&] { seen.push_back(p.value); EXPECT_FALSE(completed); })
        .OnComplete([&] { completed = true; });
    Run(4);
    // The delay ends exactly with the first frame, so that frame writes and reports the start
    // value 0. The next two give 0.5 and 1, and the fourth finds the tween ended.
    EXPECT_EQ(seen, (std::vector<float>{0, 0.5f, 1}));
    EXPECT_TRUE(completed);
}

TEST_F(TweenTest, ZeroDurationCompletesOnItsFirstStep) {
    Prop p;
    bool completed = false;
    p.To(4, 0).OnComplete([&] { completed = true; });
    // Creation runs no callback even with no duration to wait for. The end comes in the next
    // update, which leaves time to chain OnComplete.
    EXPECT_FALSE(completed);
    Run();
    EXPECT_EQ(p.value, 4);
    EXPECT_TRUE(completed);
}

TEST_F(TweenTest, VectorAndColourTweensMoveEveryComponentAndSnapOnRequest) {
    Vector3 pos(0, 0, 0), snapped(0, 0, 0);
    Color colour(1, 0, 0, 1);
    Tween::To([&] { return pos; }, [&](Vector3 v) { pos = v; }, Vector3(4, -2, 1), 1).SetEase(Ease::Linear);
    Tween::To([&] { return snapped; }, [&](Vector3 v) { snapped = v; }, Vector3(3, -3, 10), 1)
        .SetEase(Ease::Linear).SetSnapping(true);
    Tween::To([&] { return colour; }, [&](Color c) { colour = c; }, Color(0, 1, 0, 0), 1).SetEase(Ease::Linear);
    Run(2);
    EXPECT_EQ(pos, Vector3(2, -1, 0.5f));
    EXPECT_EQ(snapped, Vector3(2, -2, 5)); // 1.5 and -1.5 round away from zero
    EXPECT_EQ(colour, Color(0.5f, 0.5f, 0, 0.5f));
}

TEST_F(TweenTest, ATweenOutlivingItsTargetEndsQuietly) {
    auto owner = std::make_unique<Object>();
    Prop p;
    bool completed = false;
    Tween t = p.To(1, 1).SetEase(Ease::Linear).SetTarget(Ref<Object>(owner.get())).OnComplete([&] { completed = true; });
    Run();
    owner.reset();
    // Counted after the target is gone, so any later write would show as a larger size.
    auto writes = p.writes.size();
    Run(6);
    EXPECT_EQ(p.writes.size(), writes);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    // Completing it by id would write to the dead target: it ends without a write.
    auto gone = std::make_unique<Object>();
    p.To(5, 1).SetId("gone").SetTarget(Ref<Object>(gone.get()));
    gone.reset();
    // The tween still counts as ended in the result, although its end value is not written.
    EXPECT_EQ(Tweens::Kill("gone", true), 1);
    EXPECT_EQ(p.writes.size(), writes);
}

TEST_F(TweenTest, AnErrorInACallbackIsLoggedAndEndsOnlyThatTween) {
    Prop healthy, getterFails;
    int calls = 0;
    bool completed = false;
    Tween bad = Tween::To([] { return 0.0f; },
                          [&](float) {
                              // The first frame's call succeeds and the second frame's throws. If
                              // the tween lived on, the third frame would raise calls to 3.
                              if (++calls == 2) throw InvalidOperation("setter broke");
                          },
                          1, 1)
                    .SetId("bad")
                    .OnComplete([&] { completed = true; });
    // The getter first runs when a frame reads the start value, so creating this tween does not
    // throw.
    Tween::To([]() -> float { throw std::runtime_error("no value"); }, [&](float v) { getterFails.value = v; }, 1, 1);
    Tween completeFails = healthy.To(1, 0.5f).SetEase(Ease::Linear).OnComplete([] { throw EngineError("late"); });
    Run(3);
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(bad.IsActive());
    EXPECT_FALSE(completed);
    EXPECT_TRUE(log.Contains("Tween 'bad' ended by an error in its setter: setter broke", LogLevel::Error));
    EXPECT_TRUE(log.Contains("getter: no value", LogLevel::Error));
    EXPECT_TRUE(getterFails.writes.empty());
    EXPECT_TRUE(log.Contains("completion callback: late", LogLevel::Error));
    // The end value is written before the completion callback runs, so the throw there comes too
    // late to affect it.
    EXPECT_EQ(healthy.value, 1);
    EXPECT_FALSE(completeFails.IsActive());
    EXPECT_EQ(Tweens::ActiveTweens(), 0);
}

TEST_F(TweenTest, ACallbackMayKillItsOwnTweenOrOthers) {
    Prop a, b;
    // Declared ahead of both tweens because the callback captures the handles by reference, and tb
    // is filled in only after that callback has been made.
    Tween ta, tb;
    ta = a.To(1, 1).SetEase(Ease::Linear).OnUpdate([&] {
        ta.Kill();
        tb.Kill();
    });
    tb = b.To(1, 1).SetEase(Ease::Linear);
    // Tweens step in creation order: in the first frame a writes 0.25 and its callback then ends
    // both, before b has had a step.
    Run(3);
    EXPECT_FLOAT_EQ(a.value, 0.25f);
    EXPECT_TRUE(b.writes.empty()); // killed before its turn in the same frame
    EXPECT_EQ(Tweens::ActiveTweens(), 0);
}

TEST_F(TweenTest, AnUpdateCallbackMayReplaceItself) {
    Prop p;
    std::vector<std::string> calls;
    Tween t;
    std::string big(64, 'x'); // a capture too large to live inside the callback object
    t = p.To(1, 1).OnUpdate([&, big] {
        calls.push_back("first");
        // This replaces the function that is running right now. Its captured string has to survive
        // until the call returns, since the line after this one still reads it.
        t.OnUpdate([&] { calls.push_back("second"); });
        calls.push_back(big.substr(0, 1)); // the first callback's captures are still alive here
    });
    Run(3);
    // The replacement is not called in the frame that installs it; frames two and three call it
    // once each.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "x", "second", "second"}));
}

TEST_F(TweenTest, AHandleGoesEmptyWhenItsTweenEndsAndNeverFindsTheSlotsNextTenant) {
    Prop p;
    // With zero duration a single frame ends this tween and frees its slot for the next one.
    Tween old = p.To(1, 0);
    Run();
    EXPECT_FALSE(old);
    Tween next = p.To(2, 1).SetId("next");
    EXPECT_EQ(next.Key().index, old.Key().index); // the slot is reused...
    EXPECT_FALSE(old.IsActive());                 // ...under a new generation
    old.SetId("hijack").Kill();                   // calls on an ended tween do nothing
    EXPECT_TRUE(next.IsActive());
    EXPECT_EQ(next.Id(), "next");
    EXPECT_EQ(old.Id(), "");
    Tween empty;
    // A handle that was never bound takes the same chain of calls without effect, so callers need
    // no check between them.
    empty.SetEase(Ease::InBack).SetDelay(1).OnComplete([] {}).Kill(true);
    EXPECT_FALSE(empty);
}

TEST_F(TweenTest, KillingManyOneByOneKeepsTheRestInCreationOrderAndSlotsReused) {
    // Ended tweens linger in the order until they are half of it; the order seen must not show it.
    std::vector<int> seen;
    std::vector<Tween> made;
    // The number is captured by value, as each setter must report its own. The 10 s duration
    // outlasts the few frames run here, so these tweens end by kills alone.
    auto make = [&](int n) { made.push_back(Tween::To([] { return 0.f; }, [&seen, n](float) { seen.push_back(n); }, 1.f, 10)); };
    for (int n = 0; n < 40; ++n) make(n);
    for (int n = 0; n < 20; ++n)
        if (n % 4 != 3) made[static_cast<std::size_t>(n)].Kill(); // 15 ended, one by one
    for (int n = 40; n < 45; ++n) make(n);                           // into the freed slots
    Run();
    // The survivors of the first twenty are those with n % 4 == 3. With 20 to 44 that makes 5 + 25
    // = 30 alive, and the newest still come last although they took over earlier slots.
    std::vector<int> expected{3, 7, 11, 15, 19};
    for (int n = 20; n < 45; ++n) expected.push_back(n);
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(Tweens::ActiveTweens(), 30);
    for (int n = 20; n < 40; ++n) made[static_cast<std::size_t>(n)].Kill(); // past half: compacted
    seen.clear();
    Run();
    EXPECT_EQ(seen, (std::vector<int>{3, 7, 11, 15, 19, 40, 41, 42, 43, 44}));
    EXPECT_EQ(Tweens::KillAll(false), 10);
    seen.clear();
    Run();
    EXPECT_TRUE(seen.empty());
}

TEST_F(TweenTest, BadArgumentsFailWithTheirKind) {
    Prop p;
    EXPECT_THROW(p.To(1, -1), ArgumentOutOfRange);
    // NaN compares false with everything, so a plain `duration < 0` test would let it through; it
    // needs a check of its own.
    EXPECT_THROW(p.To(1, NAN), ArgumentOutOfRange);
    EXPECT_THROW(p.To(1, INFINITY), ArgumentOutOfRange);
    EXPECT_THROW(p.To(1, 1).SetDelay(-0.5f), ArgumentOutOfRange);
    try {
        // An empty function is refused at creation rather than at its first call in a later frame,
        // and the error names the parameter at fault.
        Tween::To(std::function<float()>{}, [](float) {}, 1, 1);
        FAIL() << "no error for an empty getter";
    } catch (const ArgumentNull& e) {
        EXPECT_EQ(e.ParamName(), "getter");
    }
    EXPECT_THROW(Tween::To([] { return 0.0f; }, std::function<void(float)>{}, 1, 1), ArgumentNull);
}

} // namespace
} // namespace engine::testing
