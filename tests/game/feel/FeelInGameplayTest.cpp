// The feel inside the real game: from "Entry" through the menu into the gameplay scene, whose
// progress bar follows the gameplay controller's level and whose pause holds the game there too.
#include "app/Modules.h"
#include "app/Registration.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/InputModule.h"
#include "framework/helpers/FPSDisplay.h"
#include "framework/persistence/Persist.h"
#include "framework/states/GameStateManager.h"
#include "game/feel/DragHint.h"
#include "game/feel/LevelProgressBar.h"
#include "game/feel/PauseController.h"
#include "game/feel/SwarmCountLabel.h"
#include "game/flow/GamePlayController.h"
#include "game/swarm/SwarmController.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

namespace {

using engine::InputEvent;
using Orvane::GameStateManagement::GameState;
using Orvane::GameStateManagement::GameStateManager;

template <class T> T* Find(engine::Engine& e) { return e.sceneManager().FindObjectOfType<T>(true); }

TEST(FeelInGameplay, TheBarFollowsTheFlowsLevelAndThePauseHoldsThePlay) {
    engine::LogCapture log;
    Orvane::Persistence::Persist::ResetForTests();
    GameStateManager::ResetStaticsForTests();
    Orvane::Helpers::FPSDisplay::ResetForTests();
    app::RegisterAllTypes();
    const std::string prefs = std::string(SWARMBOWL_BINARY_DIR) + "/feel_gameplay_prefs.sqlite3";
    std::filesystem::remove(prefs);
    {
        app::Options options;
        options.headless = true;
        options.prefsFile = prefs;
        options.analyticsFile = prefs + ".analytics.jsonl";
        engine::EngineConfig config;
        config.dataDir = SWARMBOWL_ASSETS_DIR;
        config.seed = 7;
        engine::Engine e(config);
        app::AddEngineModules(e, options);
        auto& input = e.GetModule<engine::InputModule>();
        e.sceneManager().LoadScene("Entry");
        auto step = [&](int n = 1) {
            for (int i = 0; i < n; ++i) e.Step(1.0f / 60);
        };
        // State changes wait out their hide times on the wall clock.
        auto waitFor = [&](const std::function<bool()>& done, int limit) {
            for (int i = 0; i < limit && !done(); ++i) {
                std::this_thread::sleep_for(std::chrono::milliseconds(16));
                step();
            }
            return done();
        };
        auto tap = [&] {
            const auto size = input.State().ScreenSize();
            input.Enqueue(InputEvent::Press(size.x * 0.5f, size.y * 0.45f));
            step();
            input.Enqueue(InputEvent::Release());
            step();
        };
        auto state = [] { return GameStateManager::instance()->currentState()._(); };

        ASSERT_TRUE(waitFor([&] { return GameStateManager::instance() && state() == GameState::MAIN_MENU; }, 30));
        step(40);
        tap();
        ASSERT_TRUE(waitFor([&] { return Find<GamePlayController>(e) != nullptr; }, 120));
        step(40);
        auto* controller = Find<GamePlayController>(e);
        auto* bar = Find<LevelProgressBar>(e);
        ASSERT_NE(bar, nullptr) << "the gameplay scene has the feel's bar";
        EXPECT_EQ(bar->levelNumber, controller->CurrentLevelIndex() + 1);
        EXPECT_TRUE(Find<DragHint>(e)->Showing()) << "a new player sees the hint while the level waits";
        tap();
        ASSERT_TRUE(waitFor([&] { return state() == GameState::GAME__PLAYING; }, 60));
        step(120);
        EXPECT_GT(bar->Progress(), 0) << "the bar found the level's finish line";
        EXPECT_FALSE(Find<SwarmCountLabel>(e)->Shown().empty());

        e.focus().hasFocus = false;
        step();
        const float t = e.time().time();
        const float z = Find<SwarmController>(e)->GetAveragePosition().z;
        step(60);
        EXPECT_TRUE(Find<PauseController>(e)->Paused());
        EXPECT_FLOAT_EQ(e.time().time(), t);
        EXPECT_FLOAT_EQ(Find<SwarmController>(e)->GetAveragePosition().z, z);
        e.focus().hasFocus = true;
        step(2);
        EXPECT_GT(e.time().time(), t);
    }
    Orvane::Persistence::Persist::ResetForTests();
    GameStateManager::ResetStaticsForTests();
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

} // namespace
