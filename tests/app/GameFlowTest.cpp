// The whole game from "Entry", as a player goes through it: the menu, a tap, level 1 steered by a
// scripted finger through the better gate of each pair, the finish, the shot, the end screen and
// its restart into a fresh gameplay scene. Headless for the stored keys; with pictures for one
// screenshot per stage, checked and left in the build folder (game-*.png).
#include "engine/analytics/AnalyticsFile.h"
#include "engine/core/Log.h"
#include "engine/prefs/PreferencesDump.h"
#include "engine/prefs/Preferences.h"
#include "engine/ui/UILayout.h"
#include "engine/ui/Widgets.h"
#include "framework/persistence/Persist.h"
#include "framework/states/GameStateManager.h"
#include "game/flow/GamePlayController.h"
#include "game/swarm/SwarmController.h"
#include "tests/testkit/Finger.h"
#include "tests/testkit/GameSession.h"
#include "tests/testkit/ScreenChecks.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

namespace {

using Orvane::GameStateManagement::GameState;
using Orvane::GameStateManagement::GameStateManager;

// The stages of level 1 played from "Entry" that a player would stop to look at.
enum class Stage { Menu, Play, Finish, Aim, End };

// The game from "Entry" with its first frame run, and the finger that steers to the better gates.
struct GameRun : testkit::GameSession {
    // `fresh`: start from an empty progress store, else from what the last run left there.
    // `pictures`: the run can take screenshots.
    GameRun(bool pictures, const std::string& prefsName, bool fresh = true)
        : GameSession({.prefs = testkit::BuildPath(prefsName), .keepPrefs = !fresh, .pictures = pictures}) {
        // The finger member already exists here, because members are initialised before the
        // constructor's body runs. The one step gives the scene its first frame before a test
        // looks at anything.
        Load("Entry");
        Step();
    }
    std::string prefs() const { return options().prefs.string(); }

    // Menu, tap, level played to a win, end screen; `look` is called at each stage on the way.
    void PlayFirstLevelToAWin(const std::function<void(Stage)>& look = [](Stage) {}) {
        // The manager comes with the loaded scene, so its instance is checked before the state is
        // asked for. This and the other ASSERTs here need a function returning void, and a failed
        // one leaves only this function, not the test that called it.
        ASSERT_TRUE(RunUntil([&] { return GameStateManager::instance() && State() == GameState::MAIN_MENU; }, 10));
        Step(40);
        look(Stage::Menu);
        Tap();
        // The first tap only loads the gameplay scene, and the controller's appearance is the sign
        // that it is there. The level itself waits for a second tap.
        ASSERT_TRUE(RunUntil([&] { return Controller() != nullptr; }, 120)) << "the menu's tap loads the gameplay scene";
        EXPECT_EQ(State(), GameState::GAME__WAITING);
        Step(40);
        Tap();
        ASSERT_TRUE(RunUntil([&] { return State() == GameState::GAME__PLAYING; }, 60)) << "the first tap starts the level";
        ASSERT_TRUE(Controller()->Started());
        auto steer = [&] { finger.Steer(); };
        // The steering is handed to RunUntil to be done as the frames pass, since the better gate
        // changes as the swarm moves on. Stopping at z beyond 60 puts the picture of the play well
        // into the level.
        ASSERT_TRUE(RunUntil([&] { return Swarm()->GetAveragePosition().z > 60; }, 60 * 10, steer));
        look(Stage::Play);
        ASSERT_TRUE(RunUntil([&] { return State() == GameState::GAME__FINISHING; }, 60 * 40, steer)) << "the swarm reaches the finish";
        // The finger that steered is lifted before the finish goes on, so that the tap which
        // shoots is a new touch.
        finger.Release();
        Step(45);
        look(Stage::Finish);
        // Waits for the arrow to swing near the middle of its range, as 0.5 lies halfway between
        // the two bounds. The tap that follows shoots where the arrow then points, so letting more
        // frames pass between them would change the shot.
        ASSERT_TRUE(RunUntil([&] { float a = ShootDir(); return a > 0.45f && a < 0.55f; }, 60 * 15)) << "the arrow swings";
        look(Stage::Aim);
        Tap();
        ASSERT_TRUE(RunUntil([&] { return State() == GameState::GAME__END__SUCCESS; }, 60 * 10)) << "won after the shot";
        Step(60);
        look(Stage::End);
    }

    // Built from *this, which works because the GameSession base is complete before the members
    // are initialised.
    testkit::Finger finger = testkit::Finger::ToBetterGates(*this);
};

// Opens the store anew from its file and writes it out as text, one key to a line with its type
// and value. The callers let their game end first, so what it returns is what was really kept.
std::string StoredKeys(const std::string& path) {
    engine::Preferences prefs(path);
    std::ostringstream out;
    engine::DumpPreferences(prefs, out);
    return out.str();
}

TEST(GameFlow, TheFirstLevelPlayedFromEntryToAWinStoresExactlyTheProgressKeys) {
    // Declared outside the block below, so errors logged while the game shuts down are counted
    // too.
    engine::LogCapture log;
    std::string prefs;
    {
        // The block ends the game before its files are read. The path is copied out of it because
        // the run that holds it is gone by then.
        GameRun run(false, "game_flow_test_prefs.sqlite3");
        prefs = run.prefs();
        run.PlayFirstLevelToAWin();
        EXPECT_EQ(run.Controller()->CurrentLevelIndex(), 0);
        EXPECT_TRUE(run.Controller()->Finished());
    }
    // The whole dump is compared, so a key too many fails as surely as a missing one. Levels are
    // stored by index: the 0 in the values and in the names is level 1, while an amount of 1 is a
    // count.
    EXPECT_EQ(StoredKeys(prefs),
              "Release_LastFinishedLevel\tint\t0\n"
              "Release_LastStartedLevel\tint\t0\n"
              "Release_LevelFinishesAmount_0\tint\t1\n"
              "Release_LevelStartsAmount_0\tint\t1\n"
              "Release_MaxFinishedLevel\tint\t0\n"
              "Release_MaxStartedLevel\tint\t0\n"
              // Not progress: the first drag dismissed the one-time steering hint.
              "tutorial.dragHintShown\tint\t1\n");
    // The progression and the publisher's events, in the order the level reported them.
    std::vector<std::string> events;
    std::string userId;
    for (const auto& r : engine::ReadAnalyticsFile(prefs + ".analytics.jsonl", [](const std::string&) {})) {
        std::string keys;
        // Only the names of the parameters are joined, because values such as the time or the
        // frame rates need not be the same on every run.
        for (const auto& [k, v] : r.parameters.items()) keys += (keys.empty() ? "" : ",") + k;
        events.push_back(r.sink + " " + r.event + " " + keys);
        // The progression is the exception: its two values are fixed by the level played, so they
        // are added and tell the start from the completion.
        if (r.event == "progression") events.back() += " " + r.parameters["status"].get<std::string>() + " " +
                                                       r.parameters["progression"].get<std::string>();
        // The first record sets the id that the later ones are held against.
        if (userId.empty()) userId = r.userId;
        EXPECT_EQ(r.userId, userId) << "one user id for the run";
    }
    // Comparing the lists in order proves that each service gets the start before the end, and
    // that nothing is reported twice.
    EXPECT_EQ(events, (std::vector<std::string>{
                          "GameAnalytics progression status,progression Start Level0",
                          "Firebase level_start level_id",
                          "GameAnalytics progression status,progression Complete Level0",
                          "Firebase level_finished level_id,result,time,soft_c,fps_avg,fps_perc_1,fps_perc_5",
                      }));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST(GameFlow, ATapOnTheEndScreenGivesAFreshGameplaySceneOnTheNextLevel) {
    GameRun run(false, "game_flow_restart_prefs.sqlite3");
    run.PlayFirstLevelToAWin();
    // Taken before the tap to follow the old controller. The reference turns false once that
    // object is destroyed, which a plain pointer could not tell.
    engine::Ref<GamePlayController> first(run.Controller());
    run.Tap();
    // Both halves are needed: the old controller is still there just after the tap, and between
    // the two scenes there may be none at all.
    ASSERT_TRUE(run.RunUntil([&] { return !first && run.Controller(); }, 120)) << "Entry reloads with a new gameplay scene";
    run.Step();
    GamePlayController& fresh = *run.Controller();
    EXPECT_EQ(run.State(), GameState::GAME__WAITING);
    EXPECT_FALSE(fresh.Started());
    EXPECT_FALSE(fresh.Finished());
    // The index counts from 0 and the label from 1, so index 1 is shown as "#2".
    EXPECT_EQ(fresh.CurrentLevelIndex(), 1);
    EXPECT_EQ(fresh.levelText->text, "#2");
    run.Step(30);
    run.Tap();
    EXPECT_TRUE(run.RunUntil([&] { return run.State() == GameState::GAME__PLAYING; }, 60)) << "the next level starts";
    // Read from the stored progress, so the start of the second level was recorded and not only
    // shown.
    EXPECT_EQ(Orvane::Persistence::Persist::LastStartedLevel(), 1);
}

// Each stage's picture shows what the stage is about, where the game put it; the pictures stay in
// the build folder (game-1-menu.png to game-6-levels.png).
TEST(GameFlow, ScreenshotsOfTheMenuThePlayTheFinishTheAimTheEndAndTheLevelBook) {
    using testing_support::Hue;
    using testing_support::NotOneColour;
    using testing_support::Shows;
    using testing_support::White;
    const auto yellow = Hue(41, 12, 0.5f, 0.5f);  // the game's titles and highlights
    const auto teal = Hue(175, 12, 0.5f, 0.4f);   // its buttons
    GameRun run(true, "game_flow_shots_prefs.sqlite3");
    // Looks the object up anew at each call, since the screens come and go between the stages and
    // a region kept from one would be stale in the next.
    auto ui = [&](std::string_view path) { return testkit::UIRegion(run, path); };
    // The pictures are taken from inside the playthrough, which stands still while the callback
    // runs. An ASSERT that fails in here ends only the callback, and the level is played on to the
    // next stage.
    run.PlayFirstLevelToAWin([&](Stage stage) {
        switch (stage) {
        case Stage::Menu: {
            testkit::Shot shot = testkit::TakeShot(run, "game-1-menu.png");
            // Comes before the other checks of a picture, as a blank one would make each of them
            // fail without saying why.
            ASSERT_TRUE(NotOneColour(shot.image)) << shot.path;
            EXPECT_TRUE(Shows(shot.image, ui("MenuUI/Title"), yellow, 0.1f, 0.8f)) << "SWARM";
            EXPECT_TRUE(Shows(shot.image, ui("MenuUI/Title2"), White(215), 0.08f, 0.8f)) << "BOWL";
            EXPECT_TRUE(Shows(shot.image, ui("MenuUI/LevelPill/Number"), White(), 0.035f, 0.6f)) << "LEVEL 1";
            EXPECT_TRUE(Shows(shot.image, ui("MenuUI/LevelsButton/Face"), teal, 0.6f)) << "the LEVELS button";
            // Shows looks at the colours in a region, which any shape of the right hue could
            // satisfy. Drew checks for the text itself, so the two together cover both the place
            // and the wording.
            EXPECT_TRUE(shot.Drew("LEVEL 1"));
            break;
        }
        case Stage::Play: {
            testkit::Shot shot = testkit::TakeShot(run, "game-2-play.png");
            ASSERT_TRUE(NotOneColour(shot.image)) << shot.path;
            testkit::ExpectSwarmShown(run, shot);
            testkit::ExpectCountLabelOverSwarm(run, shot);
            testkit::ExpectNextGatesShown(run, shot);
            EXPECT_TRUE(Shows(shot.image, ui("HUD/LevelPill/LevelLabel"), White(), 0.02f, 0.6f)) << "#1";
            EXPECT_TRUE(shot.Drew("#1"));
            break;
        }
        case Stage::Finish: {
            testkit::Shot shot = testkit::TakeShot(run, "game-3-finish.png");
            ASSERT_TRUE(NotOneColour(shot.image)) << shot.path;
            testkit::ExpectGiantBallShown(run, shot);
            EXPECT_TRUE(Shows(shot.image, ui("HUD/AimHint/Hint"), yellow, 0.06f, 0.8f)) << "TAP TO SHOOT";
            break;
        }
        case Stage::Aim: {
            testkit::Shot shot = testkit::TakeShot(run, "game-4-aim.png");
            ASSERT_TRUE(NotOneColour(shot.image)) << shot.path;
            testkit::ExpectGiantBallShown(run, shot);
            testkit::ExpectArrowShown(run, shot);
            testkit::ExpectGiantPinsShown(run, shot, 8);
            break;
        }
        case Stage::End: {
            testkit::Shot shot = testkit::TakeShot(run, "game-5-end.png");
            ASSERT_TRUE(NotOneColour(shot.image)) << shot.path;
            EXPECT_TRUE(Shows(shot.image, ui("EndUI/GAME__END__SUCCESS/Title"), yellow, 0.07f, 0.8f)) << "LEVEL WON!";
            EXPECT_TRUE(Shows(shot.image, ui("EndUI/Card/PinsLabel"), White(), 0.025f, 0.6f)) << "the pins knocked";
            EXPECT_TRUE(Shows(shot.image, ui("EndUI/MenuButton/Face"), teal, 0.5f)) << "the MENU button";
            EXPECT_TRUE(shot.Drew("pins knocked down"));
            break;
        }
        }
    });
    // The level book, as the menu's LEVELS button opens it; level 1 is marked won.
    GameStateManager::forceNextInitialState() = GameState::LEVEL_SELECT;
    // The state to begin in was set just above, before the load, so that the fresh Entry opens the
    // level book and not the menu.
    run.engine().sceneManager().LoadScene("Entry");
    run.Step(60);
    EXPECT_EQ(run.State(), GameState::LEVEL_SELECT);
    testkit::Shot shot = testkit::TakeShot(run, "game-6-levels.png");
    ASSERT_TRUE(NotOneColour(shot.image)) << shot.path;
    EXPECT_TRUE(Shows(shot.image, ui("LevelSelectUI/Heading"), yellow, 0.05f, 0.8f)) << "LEVELS";
    EXPECT_TRUE(Shows(shot.image, ui("LevelSelectUI/BackButton/Face"), Hue(0, 12, 0.5f, 0.6f), 0.5f)) << "BACK";
    engine::GameObject* book = run.Find("LevelSelectUI/Book");
    ASSERT_NE(book, nullptr);
    ASSERT_FALSE(book->transform().children().empty());
    const auto& buttons = book->transform().children()[0]->children();
    // Checked before the buttons are indexed; the loop below and the first button's check rely on
    // it.
    ASSERT_EQ(buttons.size(), 20u);
    auto face = [&](std::size_t i) { return testing_support::RegionOf(engine::UILayout::ScreenRectOf(buttons[i]->gameObject())); };
    // The win comes from the level played earlier in this same run. Index 0 is level 1, and the
    // other nineteen must have the colour of levels not won, so a book that marks them all would
    // fail.
    EXPECT_TRUE(Shows(shot.image, face(0), yellow, 0.5f)) << "level 1, won";
    for (std::size_t i = 1; i < buttons.size(); ++i)
        EXPECT_TRUE(Shows(shot.image, face(i), Hue(228, 12, 0.3f, 0.3f), 0.5f)) << "level " << i + 1 << ", not won yet";
}

} // namespace

namespace {

// The centre of the named interface object on the screen, in pixels.
engine::Vector2 CentreOf(GameRun& run, const char* name) {
    engine::GameObject* o = run.engine().sceneManager().FindObjectByName(name);
    // Throws because a function that returns a value cannot use ASSERT; the test framework reports
    // the exception as a failure of the test.
    if (!o) throw std::runtime_error(std::string("no ") + name);
    engine::Rect r = engine::UILayout::ScreenRectOf(*o);
    return {r.x + r.width / 2, r.y + r.height / 2};
}

TEST(GameFlow, TheMenusButtonsOpenTheLevelBookAndGoBackWithoutStartingALevel) {
    GameRun run(false, "game_flow_menus_prefs.sqlite3");
    run.Step(30);
    ASSERT_EQ(run.State(), GameState::MAIN_MENU);
    // Tap takes its place as fractions of the screen, so the centre in pixels is divided by the
    // screen's size: x = 360 on a screen 720 wide becomes 0.5. The place is worked out at each
    // click, when the button's screen is the one showing.
    auto click = [&](const char* name) {
        engine::Vector2 at = CentreOf(run, name);
        run.Tap(at.x / run.Screen().x, at.y / run.Screen().y);
    };
    click("LevelsButton");
    ASSERT_TRUE(run.RunUntil([&] { return run.State() == GameState::LEVEL_SELECT; }, 120)) << "LEVELS opens the book";
    // The state can change before the objects of the new screen are loaded, so the button is
    // waited for by itself.
    ASSERT_TRUE(run.RunUntil([&] { return run.engine().sceneManager().FindObjectByName("BackButton") != nullptr; }, 60));
    run.Step(5);
    engine::GameObject* ui = run.engine().sceneManager().FindObjectByName("LevelSelectUI");
    ASSERT_NE(ui, nullptr);
    engine::Transform* book = ui->transform().Find("Book");
    ASSERT_NE(book, nullptr);
    ASSERT_EQ(book->children().size(), 1u) << "one page";
    EXPECT_EQ(book->children()[0]->children().size(), 20u) << "a button per level";
    click("BackButton");
    ASSERT_TRUE(run.RunUntil([&] { return run.State() == GameState::MAIN_MENU; }, 120)) << "BACK returns to the menu";
    // No controller means that no gameplay scene was loaded on the way, which is how a started
    // level would show.
    EXPECT_EQ(run.Controller(), nullptr);
}

} // namespace

namespace {

TEST(GameFlow, ClosingTheGameDuringALevelRecordsItAsExitedAndTheNextRunStartsItAgain) {
    std::string prefs;
    // The first pass starts from an empty store and the second from what the first one left, so
    // the amounts add up over both.
    for (int attempt = 0; attempt < 2; ++attempt) {
        GameRun run(false, "game_flow_close_prefs.sqlite3", attempt == 0);
        prefs = run.prefs();
        run.Step(30);
        run.Tap();
        ASSERT_TRUE(run.RunUntil([&] { return run.Controller() != nullptr; }, 120));
        run.Step(30);
        run.Tap();
        // The level has to be running before the close, or there would be nothing to record as an
        // exit.
        ASSERT_TRUE(run.Controller()->Started());
        run.Step(60);
        run.Close();  // the window closes mid-level: the scenes go with the engine
    }
    // Two passes give two starts and two exits, and the last started level is still 0, so the
    // second run began the same level again. There is no amount of finishes and no highest
    // finished level, so an exit does not count as a win. No hint key is stored either, as nothing
    // was dragged.
    EXPECT_EQ(StoredKeys(prefs),
              "Release_LastFinishedLevel\tint\t0\n"
              "Release_LastStartedLevel\tint\t0\n"
              "Release_LevelExitsAmount_0\tint\t2\n"
              "Release_LevelStartsAmount_0\tint\t2\n"
              "Release_MaxStartedLevel\tint\t0\n");
}

} // namespace
