// The bot through the game's own flow from "Entry": the menu's tap, the level's tap, the end
// screen's tap; its wins and losses land in the progress store as a player's would.
#include "app/Modules.h"
#include "app/Registration.h"
#include "app/autoplay/Autoplay.h"
#include "app/autoplay/GameFlow.h"
#include "engine/core/Engine.h"
#include "engine/prefs/Preferences.h"
#include "engine/prefs/PreferencesModule.h"
#include "framework/helpers/FPSDisplay.h"
#include "framework/persistence/Persist.h"
#include "framework/states/GameStateManager.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using app::autoplay::LevelResult;
using Orvane::Persistence::Persist;

struct Game {
    explicit Game(const std::string& prefsName, int highestWon = -1) {
        app::RegisterAllTypes();
        Orvane::Helpers::FPSDisplay::ResetForTests();
        Orvane::GameStateManagement::GameStateManager::ResetStaticsForTests();
        Persist::ResetForTests();
        const std::string prefs = std::string(SWARMBOWL_BINARY_DIR) + "/" + prefsName;
        std::filesystem::remove(prefs);
        app::Options options;
        options.headless = true;
        options.prefsFile = prefs;
        options.analyticsFile = prefs + ".analytics.jsonl";
        engine::EngineConfig config;
        config.dataDir = SWARMBOWL_ASSETS_DIR;
        config.seed = 5;
        engine = std::make_unique<engine::Engine>(config);
        app::AddEngineModules(*engine, options);
        if (highestWon >= 0) Persist::MaxFinishedLevel(highestWon);
    }
    ~Game() {
        engine.reset();
        Persist::ResetForTests();
        Orvane::GameStateManagement::GameStateManager::ResetStaticsForTests();
    }
    std::vector<LevelResult> Play(int attempts, bool careless) {
        app::autoplay::GameFlow flow;
        return app::autoplay::Play(*engine, flow, attempts, careless, 1.0f / 60);
    }
    engine::Preferences& Prefs() { return engine->GetModule<engine::PreferencesModule>().Prefs(); }
    std::unique_ptr<engine::Engine> engine;
};

TEST(AutoplayGame, OnAFreshStoreTheBotWinsTheFirstLevelsOneAfterTheOther) {
    Game game("autoplay_game_fresh.sqlite3");
    auto results = game.Play(2, false);
    ASSERT_EQ(results.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(results[i].Line());
        EXPECT_EQ(results[i].index, i);
        EXPECT_TRUE(results[i].won);
        EXPECT_GT(results[i].pinsKnocked, 5);
    }
    EXPECT_EQ(results[0].balls, 68) << "the better gate of every pair";
    EXPECT_EQ(Persist::MaxFinishedLevel(), 1);
    EXPECT_EQ(Persist::GetNumFinishesOfLevel(0), 1);
    EXPECT_EQ(Persist::GetNumStartsOfLevel(1), 1);
}

TEST(AutoplayGame, ALossReplaysTheSameLevelAsTheGamePicksIt) {
    // Level 7 has a pit across the middle right after its first pair: straight ahead loses.
    Game game("autoplay_game_loss.sqlite3", 5);
    auto results = game.Play(2, true);
    ASSERT_EQ(results.size(), 2u);
    for (const auto& r : results) {
        SCOPED_TRACE(r.Line());
        EXPECT_EQ(r.index, 6);
        EXPECT_EQ(r.name, "Level07");
        EXPECT_FALSE(r.won);
    }
    EXPECT_EQ(Persist::GetNumStartsOfLevel(6), 2);
    EXPECT_EQ(game.Prefs().GetInt(Persist::LEVEL_LOSSES_AMOUNT(6), 0), 2);
    EXPECT_EQ(Persist::MaxFinishedLevel(), 5);
}

} // namespace
