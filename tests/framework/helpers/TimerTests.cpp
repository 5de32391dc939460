/*
 * Checks a timer that adds up the steps passed to Tick, holds the sum between zero and its
 * interval, and raises events as the time changes. A Recorder subscribes to the three events and
 * writes them into one list, so a test can compare both which events came and their order. The
 * exact text matters, as the expected entries are built with the same number formatting.
 */
#include "framework/helpers/Timer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Orvane::Helpers::Timer;

// Records every event of a timer as text, in the order raised.
struct Recorder {
    std::vector<std::string> events;
    explicit Recorder(Timer& t) {
        // The handlers capture this, so the Recorder must stay at one address and outlive the last
        // Tick of its timer.
        t.OnUpdate.Add([this](float v) { events.push_back("update " + std::to_string(v)); });
        t.OnComplete.Add([this] { events.push_back("complete"); });
        t.OnReset.Add([this] { events.push_back("reset"); });
    }
};

std::string U(float v) { return "update " + std::to_string(v); }

TEST(Timer, CompletesAtTheIntervalAndDropsTheOvershoot) {
    struct Case {
        bool autoreset;
        std::vector<std::string> expected;
        float endTime;
    };
    const Case cases[] = {
        {false, {U(0.4f), U(0.8f), U(1), "complete"}, 1.0f},
        {true, {U(0.4f), U(0.8f), U(1), "complete", U(0), "reset"}, 0.0f},
    };
    for (const Case& c : cases) {
        Timer t(1, c.autoreset);
        Recorder r(t);
        // The running time goes 0.4, 0.8, then 1.2, which is cut to 1. With autoreset the same
        // Tick also returns to 0, and that change raises its own update before the reset event.
        t.Tick(0.4f).Tick(0.4f).Tick(0.4f);
        EXPECT_EQ(r.events, c.expected) << "autoreset " << c.autoreset;
        EXPECT_EQ(t.CurrentTime(), c.endTime);
    }
    // The 0.2 beyond the interval is not carried into the next period.
    Timer t(1, true);
    t.Tick(0.4f).Tick(0.4f).Tick(0.4f).Tick(0.3f);
    EXPECT_EQ(t.CurrentTime(), 0.3f);
}

TEST(Timer, StaysCompleteWithoutAutoresetUntilResetOrANegativeStep) {
    Timer t(1, false);
    Recorder r(t);
    t.Tick(5);
    r.events.clear();
    // At the interval another step is cut back to the same time, and with no change nothing is
    // raised.
    t.Tick(1).Tick(0);
    EXPECT_TRUE(r.events.empty());
    // Negative steps run the time backwards: 1 - 0.25 = 0.75, and the later -3 stops at 0.
    t.Tick(-0.25f);
    EXPECT_EQ(r.events, (std::vector<std::string>{U(0.75f)}));
    t.Tick(-3);
    EXPECT_EQ(r.events.back(), U(0));
    r.events.clear();
    t.Reset();
    EXPECT_TRUE(r.events.empty()) << "Reset at 0 does nothing";
}

TEST(Timer, ZeroIntervalNeverRaisesAndIntervalWriteChangesNothingElse) {
    Timer zero(0, true);
    Recorder rz(zero);
    // With an interval of 0 the time can't leave 0 in either direction, so even autoreset has
    // nothing to report.
    zero.Tick(0.5f).Tick(2).Tick(-1);
    EXPECT_TRUE(rz.events.empty());

    Timer t(2, false);
    Recorder r(t);
    t.Tick(1.5f);
    t.Interval(1);
    EXPECT_EQ(t.Interval(), 1.0f);
    EXPECT_EQ(t.CurrentTime(), 1.5f) << "not clamped by the write";
    EXPECT_EQ(r.events.size(), 1u);
    // The shorter interval takes effect here: 1.5 + 0.1 is cut to 1, so the time goes down and the
    // timer still completes.
    t.Tick(0.1f);
    EXPECT_EQ(r.events, (std::vector<std::string>{U(1.5f), U(1), "complete"}));
}

} // namespace
