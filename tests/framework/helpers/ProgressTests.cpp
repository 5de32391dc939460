/*
 * Checks a progress value that is held to 0..1 when it is changed and reports through update,
 * complete and reset events. A recorder subscribes to all three and logs them as text, so the
 * tests compare their order as well as their number.
 */
#include "framework/helpers/Progress.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Orvane::Helpers::Progress;

struct Recorder {
    std::vector<std::string> events;
    // The handlers capture this, so the recorder must stay at its address and the progress must
    // raise nothing once it is gone.
    explicit Recorder(Progress& p) {
        p.OnUpdate.Add([this](float v) { events.push_back("update " + std::to_string(v)); });
        p.OnComplete.Add([this] { events.push_back("complete"); });
        p.OnReset.Add([this] { events.push_back("reset"); });
    }
};

std::string U(float v) { return "update " + std::to_string(v); }

TEST(Progress, ClampsAndCompletesOnceFromBelow) {
    Progress p(0.5f);
    Recorder r(p);
    p.Increment(0.7f);
    EXPECT_EQ(r.events, (std::vector<std::string>{U(1), "complete"}));
    EXPECT_TRUE(p.Complete());
    EXPECT_EQ(p.Prev(), 0.5f);
    r.events.clear();
    // The value is already held at 1, so nothing changes and no event is raised.
    p.Increment(0.3f);
    EXPECT_TRUE(r.events.empty());
    p.Decrement(2);
    EXPECT_EQ(r.events, (std::vector<std::string>{U(0)}));
    EXPECT_EQ(p.Current(), 0.0f);
    EXPECT_EQ(p.Prev(), 1.0f);
}

TEST(Progress, ConstructionIsUnclampedUntilTheFirstChange) {
    Progress p(3);
    EXPECT_EQ(p.Current(), 3.0f);
    EXPECT_FALSE(p.Complete());
    Recorder r(p);
    p.Increment(0);
    EXPECT_EQ(p.Current(), 1.0f);
    // From 3 down to 1 is a change, but not a completion from below.
    EXPECT_EQ(r.events, (std::vector<std::string>{U(1)}));
}

TEST(Progress, ResetRaisesResetThenUpdateEveryTime) {
    Progress p(0.25f);
    Recorder r(p);
    p.Reset();
    p.Reset();
    // The second reset leaves the value at 0 yet raises both events again, unlike an increment
    // without effect.
    EXPECT_EQ(r.events, (std::vector<std::string>{"reset", U(0), "reset", U(0)}));
    EXPECT_EQ(p.Prev(), 0.0f);
}

} // namespace
