// The feel inside the real game: from "Entry" through the menu into the gameplay scene, whose
// progress bar follows the gameplay controller's level and whose pause holds the game there too.
#include "engine/core/Log.h"
#include "engine/prefs/Preferences.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Widgets.h"
#include "game/feel/DragHint.h"
#include "game/feel/FeelUI.h"
#include "game/feel/LevelProgressBar.h"
#include "game/feel/PauseController.h"
#include "game/feel/SwarmCountLabel.h"
#include "game/flow/GamePlayController.h"
#include "game/swarm/SwarmController.h"
#include "tests/testkit/GameSession.h"
#include "tests/testkit/LevelStart.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

namespace {

using Orvane::GameStateManagement::GameState;

// The search gives null while the scene holds no T, so a wait can compare the result with nullptr.
// Other callers dereference it unchecked and may only ask for what the scene holds by then.
template <class T> T* Find(engine::Engine& e) { return e.sceneManager().FindObjectOfType<T>(true); }

// One session runs the whole path in order: menu, waiting level, play, focus lost, focus back. The
// inner block ends the session before the errors are counted, so those logged on the way down
// count too.
TEST(FeelInGameplay, TheBarFollowsTheFlowsLevelAndThePauseHoldsThePlay) {
    engine::LogCapture log;
    {
        testkit::GameSession run({.prefs = testkit::BuildPath("feel_gameplay_prefs.sqlite3")});
        run.Load("Entry");
        engine::Engine& e = run.engine();
        // State changes wait out their hide times on the wall clock.
        ASSERT_TRUE(run.RunUntil([&] { return run.State() == GameState::MAIN_MENU; }, 30));
        run.Step(40);
        run.Tap();
        ASSERT_TRUE(run.RunUntil([&] { return Find<GamePlayController>(e) != nullptr; }, 120));
        run.Step(40);
        auto* controller = Find<GamePlayController>(e);
        auto* bar = Find<LevelProgressBar>(e);
        ASSERT_NE(bar, nullptr) << "the gameplay scene has the feel's bar";
        // The controller counts levels from 0 and the bar from 1, so index 0 must show as level 1.
        EXPECT_EQ(bar->levelNumber, controller->CurrentLevelIndex() + 1);
        EXPECT_TRUE(Find<DragHint>(e)->Showing()) << "a new player sees the hint while the level waits";
        run.Tap();
        ASSERT_TRUE(run.RunUntil([&] { return run.State() == GameState::GAME__PLAYING; }, 60));
        run.Step(120);
        EXPECT_GT(bar->Progress(), 0) << "the bar found the level's finish line";
        EXPECT_FALSE(Find<SwarmCountLabel>(e)->Shown().empty());

        e.focus().hasFocus = false;
        run.Step();
        // The clock and the swarm are read one frame after the focus goes, because the frame that
        // notices the loss still runs; read earlier, they could differ from the values after the
        // 60 held frames.
        const float t = e.time().time();
        const float z = Find<SwarmController>(e)->GetAveragePosition().z;
        run.Step(60);
        EXPECT_TRUE(Find<PauseController>(e)->Paused());
        EXPECT_FLOAT_EQ(e.time().time(), t);
        EXPECT_FLOAT_EQ(Find<SwarmController>(e)->GetAveragePosition().z, z);
        e.focus().hasFocus = true;
        run.Step(2);
        EXPECT_GT(e.time().time(), t);
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

// With 2147483646 stored, the level after it is 2147483647, the largest 32-bit int, and its
// number, one more, no longer fits; with 2147483647 stored, the level after it already does not.
// Both must fall back to index 0.
TEST(FeelInGameplay, AProgressStoreDamagedAtTheTopOfTheRangeShowsTheFirstLevel) {
    // The level after the highest won, its number and the next number would all overflow.
    for (std::int32_t damaged : {2147483646, 2147483647}) {
        SCOPED_TRACE(damaged);
        const std::string prefs = testkit::BuildPath("feel_damaged_prefs.sqlite3");
        std::filesystem::remove(prefs);
        // The temporary store closes at the end of this statement and saves the value, so the
        // session below finds it in the file.
        engine::Preferences(prefs).SetInt("Release_MaxFinishedLevel", damaged);
        engine::LogCapture log;
        {
            testkit::GameSession run({.prefs = prefs, .keepPrefs = true, .removePrefsAtEnd = true});
            ASSERT_TRUE(testkit::LoadLevel(run));
            run.Step();
            engine::Engine& e = run.engine();
            auto* controller = Find<GamePlayController>(e);
            EXPECT_EQ(controller->CurrentLevelIndex(), 0);
            EXPECT_EQ(controller->levelText->text, "#1");
            auto* bar = Find<LevelProgressBar>(e);
            EXPECT_EQ(bar->levelNumber, 1);
            EXPECT_EQ(FeelUI::ChildComponent<engine::Text>(bar->gameObject(), "Next/Label")->text, "2");
        }
        // The fallback is reported as a warning that names the key and the bad value, not as an
        // error.
        EXPECT_TRUE(log.Contains("Release_MaxFinishedLevel holds " + std::to_string(damaged), engine::LogLevel::Warning));
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    }
}

} // namespace
