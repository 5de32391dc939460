/*
 * Drives a GamePlayController through a level and checks what it leaves behind: the game state,
 * the label, the cloned level, the stored counters and the progression events in the log. Start()
 * comes first, because it loads the scene, hands the controller its collaborators and initializes
 * it. From there taps arrive through the input modules, while game messages are delivered by
 * calling the controller's handlers directly. The preferences and the log belong to the world, so
 * scenes loaded within one test share them.
 */
#include "game/flow/GamePlayController.h"

#include "engine/prefs/PreferencesModule.h"
#include "engine/ui/Widgets.h"
#include "framework/persistence/Persist.h"
#include "game/flow/LevelManager.h"
#include "game/swarm/CullingController.h"
#include "game/swarm/StatsController.h"
#include "publisher/GameAnalyticsSDK.h"
#include "tests/game/flow/FlowFixture.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace {

using flow_testing::FlowWorld;
using Orvane::GameStateManagement::GameState;
using Orvane::Persistence::Persist;

// A gameplay scene reduced to what the controller drives: five level templates told apart by a
// marker, the level manager, culling, pin statistics, the label, the tap target and the mask.
class GamePlayControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        w.AddInput();
        w.AddPrefs();
        // The analytics calls are static, so their state outlives a fixture; resetting here and in
        // TearDown keeps one test's session from reaching the next.
        Publisher::GameAnalyticsSDK::ResetForTests();
        Publisher::GameAnalyticsSDK::Initialize();
        for (int i = 0; i < 5; ++i)
            w.Template("L" + std::to_string(i), R"({"name": "L", "components": [{"type": "LevelBuilder"}], "children": [
                {"name": "PiecesRoot", "children": [{"name": "Marker)" + std::to_string(i) + R"("}]}, )" +
                                                      flow_testing::LEVEL_FINISH + "]}");
        // Registered after the five levels, because a collection's references are checked as it is
        // added.
        w.Template("Five", R"({"name": "Five", "components": [{"type": "LevelCollection", "levels": ["L0", "L1", "L2", "L3", "L4"]}]})");
    }
    void TearDown() override { Publisher::GameAnalyticsSDK::ResetForTests(); }

    // Loads the scene and sets the controller up as the scene's container would.
    GamePlayController& Start() {
        scene = &w.Load(std::string(flow_testing::SCREEN_OBJECTS) + R"(,
            {"name": "Levels", "components": [{"type": "LevelManager", "levels": "Five", "useTestCollection": false}]},
            {"name": "Culling", "components": [{"type": "CullingController"}]},
            {"name": "Stats", "components": [{"type": "StatsController"}]},
            {"name": "Label", "components": [{"type": "UILabel"}]},
            {"name": "GamePlay", "components": [{"type": "GameStateChangeWatcher", "states": ["GAME__WAITING"]},
                                                {"type": "GamePlayController", "levelText": "Label"}]})");
        auto& c = *w.Find(*scene, "GamePlay").GetComponent<GamePlayController>();
        // The collaborators have to be in place before Initialize. Tests read the label and the
        // cloned level right after Start(), with no frame in between, so both must be ready when
        // Initialize returns.
        c.Construct({}, {}, w.Find(*scene, "Levels").GetComponent<LevelManager>(),
                    w.Find(*scene, "Culling").GetComponent<CullingController>(), w.Find(*scene, "Stats").GetComponent<StatsController>());
        c.Initialize();
        return c;
    }
    std::string Label() { return w.Find(*scene, "Label").GetComponent<engine::UILabel>()->text; }
    // Which template was cloned as "Level", by its marker; -1 when none.
    int LoadedTemplate() {
        for (int i = 0; i < 5; ++i)
            if (scene->FindByPath("Level/PiecesRoot/Marker" + std::to_string(i))) return i;
        return -1;
    }
    // The progression events recorded so far, "Status Name".
    std::vector<std::string> Progressions() {
        // Reads the events back out of the log's JSON text. 46 is the length of the searched
        // prefix, so `rest` starts at the status value; 15 is the length of the progression key,
        // so `p` lands on the name. The status must be the first parameter, with the progression
        // name after it in the same entry.
        std::vector<std::string> out;
        for (const auto& e : w.log.Entries()) {
            auto at = e.text.find(R"("event":"progression","parameters":{"status":")");
            if (at == std::string::npos) continue;
            std::string rest = e.text.substr(at + 46);
            std::string status = rest.substr(0, rest.find('"'));
            auto p = rest.find(R"("progression":")") + 15;
            out.push_back(status + " " + rest.substr(p, rest.find('"', p) - p));
        }
        return out;
    }
    // -99 stands for a key that was never written, which keeps it apart from a stored 0, a valid
    // level index.
    int Stored(const std::string& key) {
        return w.engine().GetModule<engine::PreferencesModule>().Prefs().GetInt(key, -99);
    }

    FlowWorld w;
    engine::Scene* scene = nullptr;
};

TEST_F(GamePlayControllerTest, AFreshStorePlaysTheFirstLevelAndTheFirstTapAfterTheDelayStartsIt) {
    GamePlayController& c = Start();
    EXPECT_EQ(c.CurrentLevelIndex(), 0);
    EXPECT_EQ(Label(), "#1");
    EXPECT_EQ(LoadedTemplate(), 0);
    EXPECT_FALSE(c.Started());

    // Within 0.3 s of the load a tap does nothing.
    w.Tap();
    EXPECT_FALSE(c.Started());
    EXPECT_EQ(w.State(), GameState::GAME__WAITING);
    // The early tap took two frames, 0.125 s; three more make 0.3125 s, the first frame end beyond
    // the delay.
    w.Step(3);  // past 0.3 s
    w.Tap();
    EXPECT_TRUE(c.Started());
    w.Step(2);
    EXPECT_EQ(w.State(), GameState::GAME__PLAYING);
    EXPECT_EQ(Stored("Release_LastStartedLevel"), 0);
    EXPECT_EQ(Stored("Release_LevelStartsAmount_0"), 1);
    EXPECT_EQ(Progressions(), std::vector<std::string>{"Start Level0"});
}

TEST_F(GamePlayControllerTest, TheLevelAfterTheHighestWonIsPlayedUnwrappedWhileItsTemplateWraps) {
    // Stored before Start(), since the controller picks its level while it is being set up. With 6
    // as the highest won it plays 7, shows 7 + 1 = 8 and clones template 7 mod 5 = 2.
    Persist::MaxFinishedLevel(6);
    GamePlayController& c = Start();
    EXPECT_EQ(c.CurrentLevelIndex(), 7);
    EXPECT_EQ(Label(), "#8");
    EXPECT_EQ(LoadedTemplate(), 2);
}

TEST_F(GamePlayControllerTest, TheFirstEndMessageDecidesAndIsStoredAndReportedOnce) {
    GamePlayController& c = Start();
    // Six frames are 0.375 s, enough to pass the 0.3 s in which taps are ignored.
    w.Step(6);
    w.Tap();
    w.Step(2);
    GameMessages::GameOverFail fail;
    GameMessages::GameOverWin win;
    c.OnGameOverFail(fail);
    c.OnGameOverFail(fail);  // the swarm posts it every empty frame
    c.OnGameOverWin(win);
    EXPECT_TRUE(c.Finished());
    w.Step(2);
    EXPECT_EQ(w.State(), GameState::GAME__END__FAILURE);
    EXPECT_EQ(Stored("Release_LevelLossesAmount_0"), 1);
    // The win came after the loss, so neither the finish count nor the highest won level is
    // written, while the last finished level is recorded for a loss as well.
    EXPECT_EQ(Stored("Release_LevelFinishesAmount_0"), -99);
    EXPECT_EQ(Stored("Release_MaxFinishedLevel"), -99);
    EXPECT_EQ(Stored("Release_LastFinishedLevel"), 0);
    EXPECT_EQ(Progressions(), (std::vector<std::string>{"Start Level0", "Fail Level0"}));
}

TEST_F(GamePlayControllerTest, FinishReachedSwitchesToFinishingEachTimeAndAWinIsStored) {
    GamePlayController& c = Start();
    w.Step(6);
    w.Tap();
    w.Step(2);
    w.Tap();  // a second tap after the start: no second start
    GameMessages::FinishReached finish;
    c.OnFinishReached(finish);
    w.Step(2);
    EXPECT_EQ(w.State(), GameState::GAME__FINISHING);
    c.OnFinishReached(finish);  // ignored by the manager, asked again all the same
    // Reaching the finish does not end the level: a win that follows it is still counted.
    GameMessages::GameOverWin win;
    c.OnGameOverWin(win);
    w.Step(2);
    EXPECT_EQ(w.State(), GameState::GAME__END__SUCCESS);
    EXPECT_EQ(Stored("Release_LevelStartsAmount_0"), 1);
    EXPECT_EQ(Stored("Release_LevelFinishesAmount_0"), 1);
    EXPECT_EQ(Stored("Release_MaxFinishedLevel"), 0);
    EXPECT_EQ(Progressions(), (std::vector<std::string>{"Start Level0", "Complete Level0"}));
}

TEST_F(GamePlayControllerTest, ALevelLeftBeforeItsEndIsRecordedAsAnExitSoTheNextStartIsAccepted) {
    Start();
    w.Step(6);
    w.Tap();
    EXPECT_TRUE(Persist::playingLevel());
    w.engine().sceneManager().UnloadSceneAsync("Test");  // a state button's reload, or the window closing
    w.Step(2);
    EXPECT_FALSE(Persist::playingLevel());
    EXPECT_EQ(Stored("Release_LevelExitsAmount_0"), 1);
    EXPECT_EQ(Stored("Release_LastFinishedLevel"), 0);
    EXPECT_EQ(Stored("Release_MaxFinishedLevel"), -99);
    // The exit has cleared the playing mark, so level 0 can be started again without an exception.
    EXPECT_NO_THROW(Persist::StartLevel(0));
}

TEST_F(GamePlayControllerTest, AnEndedOrUnstartedLevelLeavesNoExitBehind) {
    // Both passes share one store. The unstarted one goes first and wins nothing, so the second
    // plays level 0 too; its win makes level 1 next, which is why that key is checked as well.
    for (bool start : {false, true}) {
        GamePlayController& c = Start();
        w.Step(6);
        if (start) {
            w.Tap();
            GameMessages::GameOverWin win;
            c.OnGameOverWin(win);
        }
        w.engine().sceneManager().UnloadSceneAsync("Test");
        w.Step(2);
        EXPECT_EQ(Stored("Release_LevelExitsAmount_0"), -99);
        EXPECT_EQ(Stored("Release_LevelExitsAmount_1"), -99);
    }
}

} // namespace
