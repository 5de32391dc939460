// The play screen's feel items on a headless run of the SwarmDemo track: the count over the
// swarm, the gates' popups, the progress bar, the landing squash, the shake and its switch.
#include "FeelRun.h"

#include "engine/core/Log.h"
#include "engine/prefs/Preferences.h"
#include "engine/ui/Canvas.h"
#include "game/feel/Celebration.h"
#include "game/feel/FeelUI.h"
#include "game/feel/FinishFeel.h"
#include "game/feel/GatePopups.h"
#include "game/feel/LandingSquash.h"
#include "game/feel/LevelProgressBar.h"
#include "game/feel/SwarmCountLabel.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

using feel_test::FeelRun;

// Deletes what an earlier run left under this name, so the test starts with nothing stored. A
// missing file just makes std::remove fail, and its result is ignored.
std::string FreshPrefs(const char* name) {
    std::string path = testkit::BuildPath(name);
    std::remove(path.c_str());
    return path;
}

// The pointer is dereferenced unchecked, so T has to be in the loaded scene, and the reference
// must not outlive the run.
template <class T> T& Find(FeelRun& run) { return *run.engine().sceneManager().FindObjectOfType<T>(true); }

TEST(FeelItems, TheCountPopupsProgressAndSquashFollowAWonRun) {
    engine::LogCapture log;
    FeelRun run(FreshPrefs("feel_items_prefs.sqlite3"));
    auto& count = Find<SwarmCountLabel>(run);
    auto& popups = Find<GatePopups>(run);
    auto& progress = Find<LevelProgressBar>(run);
    auto& squash = Find<LandingSquash>(run);
    auto& finish = Find<FinishFeel>(run);
    run.Step(2);
    EXPECT_EQ(count.Shown(), "1");
    EXPECT_FLOAT_EQ(count.CurrentScale(), 1) << "no bump before a change";

    ASSERT_TRUE(run.RunUntil([&] { return !popups.Texts().empty(); }, 60 * 10, [&] { run.Steer(); }));
    EXPECT_EQ(popups.Texts(), std::vector<std::string>{"+10"});
    // The one starting ball and the gate's 10 make 11. The scale is checked only three frames
    // after the popup, while the count is still bumped.
    run.Step(3);
    EXPECT_EQ(count.Shown(), "11");
    EXPECT_GT(count.CurrentScale(), 1.1f) << "the count bumps as it changes";
    run.Step(70);  // 1.2 s after the gate, before the next
    EXPECT_FLOAT_EQ(count.CurrentScale(), 1);
    EXPECT_TRUE(popups.Texts().empty()) << "a popup is short-lived";

    float last = progress.Progress();
    EXPECT_GT(last, 0.2f);
    EXPECT_LT(last, 0.6f);
    // The condition doubles as a check: each call compares the progress with the last one seen and
    // then stores it, so a step back along the way fails the test even if the bar ends full.
    ASSERT_TRUE(run.RunUntil([&] {
        EXPECT_GE(progress.Progress(), last) << "the bar never goes back";
        last = progress.Progress();
        return finish.Phase() >= 1;
    }, 60 * 25, [&] { run.Steer(); }));
    EXPECT_FLOAT_EQ(progress.Progress(), 1);
    EXPECT_GT(squash.Landings(), 20) << "most of the swarm jumped the pit and landed squashing";
    EXPECT_EQ(squash.Squashing(), 0) << "and every ball is round again";
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST(FeelItems, TheLevelNumberFieldNamesThisLevelAndTheNext) {
    FeelRun run(FreshPrefs("feel_level_prefs.sqlite3"));
    auto& bar = Find<LevelProgressBar>(run);
    EXPECT_EQ(bar.levelNumber, 1) << "the demo track counts as the first level";
    bar.SetLevelNumber(7);
    run.Step();
    EXPECT_EQ(FeelUI::ChildComponent<engine::Text>(bar.gameObject(), "Current/Label")->text, "7");
    EXPECT_EQ(FeelUI::ChildComponent<engine::Text>(bar.gameObject(), "Next/Label")->text, "8");
    // The last level's number is the largest int; the one after it is still shown, not overflowed.
    bar.SetLevelNumber(2147483647);
    run.Step();
    // 2147483647 + 1 does not fit a signed 32-bit int, so this text needs a wider or unsigned sum.
    EXPECT_EQ(FeelUI::ChildComponent<engine::Text>(bar.gameObject(), "Next/Label")->text, "2147483648");
}

// Plays the same win with the setting at 0 and then at 1: one shake, then none. Checking the
// outcome too shows that the shake is missing from a won run, not from one that fell short.
TEST(FeelItems, ReducedMotionLeavesTheShakeOutOfAWin) {
    for (bool reduced : {false, true}) {
        const std::string prefs = FreshPrefs("feel_motion_prefs.sqlite3");
        // Written before the run is built, since the run opens the same file; the temporary store
        // saves as it closes at the end of the statement.
        engine::Preferences(prefs).SetInt("settings.reducedMotion", reduced ? 1 : 0);
        FeelRun run(prefs);
        ASSERT_TRUE(run.PlayToWin());
        EXPECT_EQ(Find<FinishFeel>(run).Shakes(), reduced ? 0 : 1) << "reduced motion " << reduced;
        EXPECT_EQ(Find<Celebration>(run).Outcome(), 1);
    }
}

} // namespace
