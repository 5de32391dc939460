/*
 * Tests sequences, which lay waits, tweens and callbacks end to end on one timeline and play them
 * as frames advance it. The fixture's callbacks append to a shared event list and its tweens drive
 * one shared number, so order and timing are read from those two. The cases cover slot times,
 * killing, clocks, errors, lost targets and refused arguments. Most timings rest on four frames
 * making up one second.
 */
#include "engine/tween/Sequence.h"

#include "TweenFixture.h"
#include "engine/core/Errors.h"

#include <memory>
#include <string>
#include <vector>

namespace engine::testing {
namespace {

class SequenceTest : public TweenFixture {
protected:
    std::vector<std::string> events;
    // Records nothing itself: it returns a callback that holds its own copy of the text and points
    // back to the fixture.
    std::function<void()> Note(std::string what) {
        return [this, what] { events.push_back(what); };
    }
    float value = 0;
    // Each tween made here drives the same `value`, so two running at once would overwrite each
    // other.
    Tween Linear(float end, float duration) {
        return Tween::To([this] { return value; }, [this](float v) { value = v; }, end, duration).SetEase(Ease::Linear);
    }
    // Runs one frame and records the frame number in the events.
    void Frame(int n) {
        // The marker goes in before the frame runs, so whatever fires in frame n is listed after
        // "frame n".
        events.push_back("frame " + std::to_string(n));
        Run();
    }
};

TEST_F(SequenceTest, WaitsAndCallsRunInOrderAtTheirTimes) {
    Sequence s = Sequence::Create()
                     .AppendInterval(0.5f)
                     .AppendCallback(Note("a"))
                     .AppendCallback(Note("b"))
                     .AppendInterval(0.5f)
                     .AppendCallback(Note("c"))
                     .OnComplete(Note("done"));
    // Callbacks take no time; only the two half-second waits count.
    EXPECT_FLOAT_EQ(s.Duration(), 1);
    // At 0.25 s a frame, "a" and "b" fall due at 0.5 s in frame 2, and "c" with the completion at
    // 1 s in frame 4. Frame 5 shows that nothing fires twice.
    for (int i = 1; i <= 5; ++i) Frame(i);
    EXPECT_EQ(events, (std::vector<std::string>{"frame 1", "frame 2", "a", "b", "frame 3", "frame 4", "c", "done",
                                                "frame 5"}));
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, AppendedTweensPlayInTheirSlotIncludingTheirDelay) {
    Sequence s = Sequence::Create()
                     .AppendInterval(0.25f)
                     .Append(Linear(1, 0.5f).SetDelay(0.25f).OnComplete(Note("tween done")))
                     .AppendCallback(Note("after"));
    // 0.25 wait + 0.25 delay + 0.5 tween = 1: the tween's own delay is part of its slot.
    EXPECT_FLOAT_EQ(s.Duration(), 1);
    std::vector<float> values;
    for (int i = 0; i < 5; ++i) {
        Run();
        values.push_back(value);
    }
    // The tween moves only from 0.5 s to 1 s, so it is halfway at 0.75 s in the third frame.
    EXPECT_EQ(values, (std::vector<float>{0, 0, 0.5f, 1, 1}));
    EXPECT_EQ(events, (std::vector<std::string>{"tween done", "after"}));
}

TEST_F(SequenceTest, AKilledTweenKeepsItsSlotSoLaterStepsKeepTheirTimes) {
    // No handle is kept; the sequence goes on running without one.
    Sequence::Create().Append(Linear(1, 1).SetId("inner")).AppendCallback(Note("after"));
    Frame(1);
    EXPECT_EQ(Tweens::Kill("inner"), 1);
    for (int i = 2; i <= 4; ++i) Frame(i);
    // The tween dies after frame 1 at 0.25, yet "after" still waits for the end of the one-second
    // slot in frame 4.
    EXPECT_EQ(events, (std::vector<std::string>{"frame 1", "frame 2", "frame 3", "frame 4", "after"}));
    EXPECT_FLOAT_EQ(value, 0.25f);
}

TEST_F(SequenceTest, KillByIdStopsTheRestAndItsTweens) {
    Sequence::Create().SetId("restart").Append(Linear(1, 1)).AppendCallback(Note("restart")).OnComplete(Note("done"));
    Run(2);
    EXPECT_EQ(Tweens::ActiveTweens(), 1);
    // The result counts the sequence once, although its inner tween stops with it. Without the
    // complete flag, neither the remaining callback nor OnComplete runs.
    EXPECT_EQ(Tweens::Kill("restart"), 1);
    EXPECT_EQ(Tweens::ActiveTweens(), 0);
    Run(4);
    EXPECT_TRUE(events.empty());
    EXPECT_FLOAT_EQ(value, 0.5f);
}

TEST_F(SequenceTest, KillWithCompleteRunsEveryRemainingStepAtOnce) {
    Sequence s = Sequence::Create()
                     .AppendCallback(Note("a"))
                     .AppendInterval(5)
                     .Append(Linear(3, 1))
                     .AppendCallback(Note("b"))
                     .OnComplete(Note("done"));
    Run();
    // Steps already played are not repeated, so "a" appears once; the wait is skipped and the
    // tween jumps to its end value of 3.
    s.Kill(true);
    EXPECT_EQ(events, (std::vector<std::string>{"a", "b", "done"}));
    EXPECT_EQ(value, 3);
    EXPECT_EQ(Tweens::ActiveSequences(), 0);
}

TEST_F(SequenceTest, RunsOnItsOwnClock) {
    Sequence::Create().AppendInterval(0.5f).AppendCallback(Note("scaled"));
    Sequence::Create().SetClock(TweenClock::Unscaled).AppendInterval(0.5f).AppendCallback(Note("unscaled"));
    // Paused frames still advance the unscaled clock past half a second, while the scaled one
    // stays short of it.
    RunPaused(4);
    EXPECT_EQ(events, (std::vector<std::string>{"unscaled"}));
}

TEST_F(SequenceTest, EmptySequenceCompletesOnItsFirstStep) {
    Sequence::Create().OnComplete(Note("done"));
    // Creation alone never completes a sequence, even an empty one; that takes a frame.
    EXPECT_TRUE(events.empty());
    Run();
    EXPECT_EQ(events, (std::vector<std::string>{"done"}));
}

TEST_F(SequenceTest, ACallbackMayAppendToItsOwnSequence) {
    // Needs a name because the callback below captures it by reference, so it must stay alive
    // until that callback has run.
    Sequence s = Sequence::Create();
    // The appended wait starts at the time of the call: it ends half a second later.
    s.AppendCallback([&] { s.AppendInterval(0.5f).AppendCallback(Note("appended")); });
    // The callback is due at time 0, so the added wait ends at 0.5 s, in the second frame. Counted
    // from the end of this frame it would end at 0.75 s, in the third.
    Run();
    EXPECT_TRUE(events.empty());
    Run();
    EXPECT_EQ(events, (std::vector<std::string>{"appended"}));
}

TEST_F(SequenceTest, ErrorInACallbackIsLoggedAndEndsTheSequence) {
    Sequence::Create().SetId("boom").AppendCallback([] { throw EngineError("kaput"); }).AppendCallback(Note("never"));
    Sequence::Create().AppendCallback(Note("other"));
    // The exception stays inside the failing sequence: it neither leaves Run nor stops the other
    // one.
    Run(2);
    EXPECT_TRUE(log.Contains("Sequence 'boom' ended by an error in its callback: kaput", LogLevel::Error));
    EXPECT_EQ(events, (std::vector<std::string>{"other"}));
    EXPECT_EQ(Tweens::ActiveSequences(), 0);
}

TEST_F(SequenceTest, ASequenceOutlivingItsTargetMakesNoMoreCalls) {
    auto owner = std::make_unique<Object>();
    Sequence::Create().SetTarget(Ref<Object>(owner.get())).AppendInterval(0.5f).AppendCallback(Note("late"));
    Run();
    // Destroyed after one frame, before the wait ends at 0.5 s, so the callback has not yet run.
    owner.reset();
    Run(3);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(Tweens::ActiveSequences(), 0);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(SequenceTest, OnlyFreshTweensCanBeAppended) {
    Tween running = Linear(1, 1);
    Run();
    Sequence s = Sequence::Create();
    EXPECT_THROW(s.Append(running), InvalidOperation);
    Tween fresh = Linear(1, 1);
    // The refused append above left the sequence usable. This one ties the tween to it, so a
    // second sequence must refuse the same tween.
    s.Append(fresh);
    EXPECT_THROW(Sequence::Create().Append(fresh), InvalidOperation);
    EXPECT_THROW(s.Append(Tween()), ArgumentNull);
    EXPECT_THROW(s.AppendInterval(-1), ArgumentOutOfRange);
    // The braces make an empty function, which is refused here rather than failing later when its
    // step is due.
    EXPECT_THROW(s.AppendCallback({}), ArgumentNull);
}

} // namespace
} // namespace engine::testing
