// The bot through the game's own flow from "Entry": the menu's tap, the level's tap, the end
// screen's tap; its wins and losses land in the progress store as a player's would.
#include "app/autoplay/Autoplay.h"
#include "app/autoplay/GameFlow.h"
#include "engine/prefs/Preferences.h"
#include "engine/prefs/PreferencesModule.h"
#include "framework/persistence/Persist.h"
#include "tests/testkit/GameSession.h"

#include <gtest/gtest.h>

namespace {

using app::autoplay::LevelResult;
using Orvane::Persistence::Persist;

// A fresh progress store in which `highestWon`, when given, is the highest level won.
struct Game : testkit::GameSession {
    explicit Game(const std::string& prefsName, int highestWon = -1)
        : GameSession({.prefs = testkit::BuildPath(prefsName), .seed = 5}) {
        if (highestWon >= 0) Persist::MaxFinishedLevel(highestWon);
    }
    std::vector<LevelResult> Play(int attempts, bool careless) {
        app::autoplay::GameFlow flow;
        return app::autoplay::Play(engine(), flow, attempts, careless, options().frameTime);
    }
    engine::Preferences& Prefs() { return engine().GetModule<engine::PreferencesModule>().Prefs(); }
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
