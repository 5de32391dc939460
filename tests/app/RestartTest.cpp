// Restarts from the end screen, as a long session makes them: a level lost at once (its swarm
// emptied), a tap on the end screen, a fresh "Entry" with a fresh gameplay scene on the same level.
// Nothing may stay behind: what is alive after the last restart is what was alive after the
// second. SWARMBOWL_RESTARTS sets how many (scripts/restart-soak runs 500 under ASan and LSan).
#include "app/LiveObjects.h"
#include "engine/core/Log.h"
#include "framework/states/GameStateManager.h"
#include "game/flow/GamePlayController.h"
#include "game/swarm/SwarmController.h"
#include "tests/testkit/GameSession.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <iostream>

namespace {

using engine::InputEvent;
using Orvane::GameStateManagement::GameState;

int RestartCount() {
    const char* text = std::getenv("SWARMBOWL_RESTARTS");
    return text && std::atoi(text) >= 2 ? std::atoi(text) : 50;
}

// The game from "Entry" on a fresh progress store, its first frame not yet run.
struct Session : testkit::GameSession {
    Session() : GameSession({.prefs = testkit::BuildPath("restart_test_prefs.sqlite3")}) { Load("Entry"); }
    // Steps until `done`, tapping every 20 frames (a tap too early is simply repeated).
    bool TapUntil(const std::function<bool()>& done, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            const glm::ivec2 screen = Screen();
            if (i % 20 == 10) input().Enqueue(InputEvent::Press(screen.x * 0.5f, screen.y * 0.45f));
            if (i % 20 == 11) input().Enqueue(InputEvent::Release());
            Step();
        }
        return done();
    }
};

TEST(Restarts, RestartsFromTheEndScreenLeaveExactlyTheObjectsOfTheSecondAlive) {
    const int restarts = RestartCount();
    engine::LogCapture log;
    Session run;
    ASSERT_TRUE(run.TapUntil([&] { return run.Controller() && run.State() == GameState::GAME__WAITING; }, 600))
        << "the menu's tap loads the gameplay scene";
    app::LiveObjects second;
    for (int restart = 1; restart <= restarts; ++restart) {
        SCOPED_TRACE("restart " + std::to_string(restart));
        ASSERT_TRUE(run.TapUntil([&] { return run.State() == GameState::GAME__PLAYING; }, 300)) << "a tap starts the level";
        run.Swarm()->SetBallsAmount(0);
        ASSERT_TRUE(run.TapUntil([&] { return run.State() == GameState::GAME__END__FAILURE; }, 60)) << "no ball left: lost";
        engine::Ref<GamePlayController> ended(run.Controller());
        ASSERT_TRUE(run.TapUntil([&] { return !ended && run.Controller() && run.State() == GameState::GAME__WAITING; }, 600))
            << "a tap on the end screen gives a fresh gameplay scene";
        ASSERT_EQ(run.Controller()->CurrentLevelIndex(), 0) << "a lost level is played again";
        // Let the fresh scene settle (starts, pools, the first culling pass) before counting.
        run.Step(10);
        const app::LiveObjects live = app::CountLiveObjects();
        if (restart == 2) second = live;
        if (restart % 50 == 0 || restart == 2) std::cout << "restart " << restart << ": " << live.Summary() << std::endl;
        if (restart == restarts) {
            EXPECT_EQ(live.gameObjects, second.gameObjects);
            EXPECT_EQ(live.components, second.components);
            EXPECT_EQ(live, second) << "component counts that changed since restart 2:\n" << live.DifferencesFrom(second);
        }
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

} // namespace
