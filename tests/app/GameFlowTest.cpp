// The whole game from "Entry", as a player goes through it: the menu, a tap, level 1 steered by a
// scripted finger through the better gate of each pair, the finish, the shot, the end screen and
// its restart into a fresh gameplay scene. Headless for the stored keys; in a window for one
// screenshot per stage, written into the build folder (game-*.png).
#include "app/Modules.h"
#include "app/Registration.h"
#include "engine/analytics/AnalyticsFile.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/InputModule.h"
#include "engine/prefs/PreferencesDump.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/RenderModule.h"
#include "engine/ui/UILayout.h"
#include "engine/ui/Widgets.h"
#include "framework/helpers/FPSDisplay.h"
#include "framework/persistence/Persist.h"
#include "framework/states/GameStateManager.h"
#include "game/flow/GamePlayController.h"
#include "game/swarm/MathBallTrigger.h"
#include "game/swarm/SwarmController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <sstream>
#include <thread>

namespace {

using engine::InputEvent;
using Orvane::GameStateManagement::GameState;
using Orvane::GameStateManagement::GameStateManager;

constexpr float FRAME = 1.0f / 60;

struct GameRun {
    // `fresh`: start from an empty progress store, else from what the last run left there.
    GameRun(bool window, const std::string& prefsName, bool fresh = true) {
        Orvane::Persistence::Persist::ResetForTests();
        GameStateManager::ResetStaticsForTests();
        Orvane::Helpers::FPSDisplay::ResetForTests();
        app::RegisterAllTypes();
        prefs = std::string(SWARMBOWL_BINARY_DIR) + "/" + prefsName;
        if (fresh) std::filesystem::remove(prefs);
        app::Options options;
        options.headless = !window;
        options.prefsFile = prefs;
        options.analyticsFile = prefs + ".analytics.jsonl";
        engine::EngineConfig config;
        config.dataDir = SWARMBOWL_ASSETS_DIR;
        config.headless = !window;
        config.seed = 7;
        engine = std::make_unique<engine::Engine>(config);
        app::AddEngineModules(*engine, options);
        input = &engine->GetModule<engine::InputModule>();
        engine->sceneManager().LoadScene("Entry");
        Step();
    }
    ~GameRun() {
        engine.reset();
        Orvane::Persistence::Persist::ResetForTests();
        GameStateManager::ResetStaticsForTests();
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine->Step(FRAME);
    }
    GameState State() { return GameStateManager::instance()->currentState()._(); }
    GamePlayController* Controller() { return engine->sceneManager().FindObjectOfType<GamePlayController>(true); }
    SwarmController* Swarm() { return engine->sceneManager().FindObjectOfType<SwarmController>(); }
    glm::ivec2 Screen() { return input->State().ScreenSize(); }
    void Tap(float fx = 0.5f, float fy = 0.45f) {
        input->Enqueue(InputEvent::Press(Screen().x * fx, Screen().y * fy));
        Step();
        input->Enqueue(InputEvent::Release());
        Step();
    }
    bool RunUntil(const std::function<bool()>& done, int limit, const std::function<void()>& each = {}) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            if (each) each();
            Step();
        }
        return done();
    }
    // As RunUntil, each frame also lasting its time on the wall clock: a state change waits out
    // its hide time in real time.
    bool WaitFor(const std::function<bool()>& done, int limit) {
        return RunUntil(done, limit, [] { std::this_thread::sleep_for(std::chrono::milliseconds(16)); });
    }
    // Where the better gate of the next pair ahead stands; the centre when no gate is ahead.
    float TargetX(float z) {
        std::map<int, std::vector<MathBallTrigger*>> rows;  // gates by their row along the track
        for (MathBallTrigger* g : engine->sceneManager().FindObjectsOfType<MathBallTrigger>())
            if (g->transform().position().z > z) rows[static_cast<int>(std::round(g->transform().position().z))].push_back(g);
        if (rows.empty()) return 0;
        int count = Swarm()->BallCount(), best = -1;
        float x = 0;
        for (MathBallTrigger* g : rows.begin()->second) {
            int result = MathBallTrigger::ResultFor(g->Operation(), g->OperationValue(), count, 5000);
            if (result > best) best = result, x = g->transform().position().x;
        }
        return x;
    }
    // One frame of the finger: held down low on the screen, dragged towards the better gate.
    void Steer() {
        SwarmController* swarm = Swarm();
        if (!swarm || swarm->Balls().empty()) return;
        engine::Vector3 c = swarm->GetAveragePosition();
        float error = TargetX(c.z + 2) - c.x;
        int width = Screen().x;
        float y = Screen().y * 0.8f;
        if (!held) {
            fingerX = width * 0.5f;
            input->Enqueue(InputEvent::Press(fingerX, y));
            held = true;
            return;
        }
        float pixels = std::clamp(error / 10.0f / (FRAME / width * 560), -40.0f, 40.0f);
        if (fingerX + pixels < 10 || fingerX + pixels > width - 10) {
            input->Enqueue(InputEvent::Release());
            held = false;
            return;
        }
        fingerX += pixels;
        input->Enqueue(InputEvent::Move(fingerX, y));
    }
    float ShootDir() {
        auto& values = Orvane::Helpers::FPSDisplay::customValues();
        auto it = values.find("SHOOT DIR");
        return it == values.end() ? -1 : std::stof(it->second.value);
    }
    void Shot(const char* name) {
        if (engine->GetModule<engine::RenderModule>().window()) engine::TakeScreenshot(*engine, std::string(SWARMBOWL_BINARY_DIR) + "/" + name);
    }

    // Menu, tap, level played to a win, end screen; a screenshot at each stage in a window.
    void PlayFirstLevelToAWin() {
        ASSERT_TRUE(RunUntil([&] { return GameStateManager::instance() && State() == GameState::MAIN_MENU; }, 10));
        Step(40);
        Shot("game-1-menu.png");
        Tap();
        ASSERT_TRUE(WaitFor([&] { return Controller() != nullptr; }, 120)) << "the menu's tap loads the gameplay scene";
        EXPECT_EQ(State(), GameState::GAME__WAITING);
        Step(40);
        Tap();
        ASSERT_TRUE(WaitFor([&] { return State() == GameState::GAME__PLAYING; }, 60)) << "the first tap starts the level";
        ASSERT_TRUE(Controller()->Started());
        auto steer = [&] { Steer(); };
        ASSERT_TRUE(RunUntil([&] { return Swarm()->GetAveragePosition().z > 60; }, 60 * 10, steer));
        Shot("game-2-play.png");
        ASSERT_TRUE(RunUntil([&] { return State() == GameState::GAME__FINISHING; }, 60 * 40, steer)) << "the swarm reaches the finish";
        if (held) input->Enqueue(InputEvent::Release());
        held = false;
        Step(45);
        Shot("game-3-finish.png");
        ASSERT_TRUE(RunUntil([&] { float a = ShootDir(); return a > 0.45f && a < 0.55f; }, 60 * 15)) << "the arrow swings";
        Shot("game-4-aim.png");
        Tap();
        ASSERT_TRUE(WaitFor([&] { return State() == GameState::GAME__END__SUCCESS; }, 60 * 10)) << "won after the shot";
        Step(60);
        Shot("game-5-end.png");
    }

    std::unique_ptr<engine::Engine> engine;
    engine::InputModule* input = nullptr;
    std::string prefs;
    bool held = false;
    float fingerX = 0;
};

std::string StoredKeys(const std::string& path) {
    engine::Preferences prefs(path);
    std::ostringstream out;
    engine::DumpPreferences(prefs, out);
    return out.str();
}

TEST(GameFlow, TheFirstLevelPlayedFromEntryToAWinStoresExactlyTheProgressKeys) {
    engine::LogCapture log;
    std::string prefs;
    std::filesystem::remove(std::string(SWARMBOWL_BINARY_DIR) + "/game_flow_test_prefs.sqlite3.analytics.jsonl");
    {
        GameRun run(false, "game_flow_test_prefs.sqlite3");
        prefs = run.prefs;
        run.PlayFirstLevelToAWin();
        EXPECT_EQ(run.Controller()->CurrentLevelIndex(), 0);
        EXPECT_TRUE(run.Controller()->Finished());
    }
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
        for (const auto& [k, v] : r.parameters.items()) keys += (keys.empty() ? "" : ",") + k;
        events.push_back(r.sink + " " + r.event + " " + keys);
        if (r.event == "progression") events.back() += " " + r.parameters["status"].get<std::string>() + " " +
                                                       r.parameters["progression"].get<std::string>();
        if (userId.empty()) userId = r.userId;
        EXPECT_EQ(r.userId, userId) << "one user id for the run";
    }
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
    engine::Ref<GamePlayController> first(run.Controller());
    run.Tap();
    ASSERT_TRUE(run.WaitFor([&] { return !first && run.Controller(); }, 120)) << "Entry reloads with a new gameplay scene";
    run.Step();
    GamePlayController& fresh = *run.Controller();
    EXPECT_EQ(run.State(), GameState::GAME__WAITING);
    EXPECT_FALSE(fresh.Started());
    EXPECT_FALSE(fresh.Finished());
    EXPECT_EQ(fresh.CurrentLevelIndex(), 1);
    EXPECT_EQ(fresh.levelText->text, "#2");
    run.Step(30);
    run.Tap();
    EXPECT_TRUE(run.WaitFor([&] { return run.State() == GameState::GAME__PLAYING; }, 60)) << "the next level starts";
    EXPECT_EQ(Orvane::Persistence::Persist::LastStartedLevel(), 1);
}

TEST(GameFlow, ScreenshotsOfTheMenuThePlayTheFinishTheAimTheEndAndTheLevelBook) {
    GameRun run(true, "game_flow_shots_prefs.sqlite3");
    run.PlayFirstLevelToAWin();
    // The level book, as the menu's LEVELS button opens it; level 1 is marked won.
    GameStateManager::forceNextInitialState() = GameState::LEVEL_SELECT;
    run.engine->sceneManager().LoadScene("Entry");
    run.Step(60);
    EXPECT_EQ(run.State(), GameState::LEVEL_SELECT);
    run.Shot("game-6-levels.png");
    for (const char* name : {"game-1-menu.png", "game-2-play.png", "game-3-finish.png", "game-4-aim.png", "game-5-end.png", "game-6-levels.png"})
        EXPECT_TRUE(std::filesystem::exists(std::string(SWARMBOWL_BINARY_DIR) + "/" + name)) << name;
}

} // namespace

namespace {

// The centre of the named interface object on the screen, in pixels.
engine::Vector2 CentreOf(GameRun& run, const char* name) {
    engine::GameObject* o = run.engine->sceneManager().FindObjectByName(name);
    if (!o) throw std::runtime_error(std::string("no ") + name);
    engine::Rect r = engine::UILayout::ScreenRectOf(*o);
    return {r.x + r.width / 2, r.y + r.height / 2};
}

TEST(GameFlow, TheMenusButtonsOpenTheLevelBookAndGoBackWithoutStartingALevel) {
    GameRun run(false, "game_flow_menus_prefs.sqlite3");
    run.Step(30);
    ASSERT_EQ(run.State(), GameState::MAIN_MENU);
    auto click = [&](const char* name) {
        engine::Vector2 at = CentreOf(run, name);
        run.Tap(at.x / run.Screen().x, at.y / run.Screen().y);
    };
    click("LevelsButton");
    ASSERT_TRUE(run.WaitFor([&] { return run.State() == GameState::LEVEL_SELECT; }, 120)) << "LEVELS opens the book";
    ASSERT_TRUE(run.WaitFor([&] { return run.engine->sceneManager().FindObjectByName("BackButton") != nullptr; }, 60));
    run.Step(5);
    engine::GameObject* ui = run.engine->sceneManager().FindObjectByName("LevelSelectUI");
    ASSERT_NE(ui, nullptr);
    engine::Transform* book = ui->transform().Find("Book");
    ASSERT_NE(book, nullptr);
    ASSERT_EQ(book->children().size(), 1u) << "one page";
    EXPECT_EQ(book->children()[0]->children().size(), 20u) << "a button per level";
    click("BackButton");
    ASSERT_TRUE(run.WaitFor([&] { return run.State() == GameState::MAIN_MENU; }, 120)) << "BACK returns to the menu";
    EXPECT_EQ(run.Controller(), nullptr);
}

} // namespace

namespace {

TEST(GameFlow, ClosingTheGameDuringALevelRecordsItAsExitedAndTheNextRunStartsItAgain) {
    std::string prefs;
    for (int attempt = 0; attempt < 2; ++attempt) {
        GameRun run(false, "game_flow_close_prefs.sqlite3", attempt == 0);
        prefs = run.prefs;
        run.Step(30);
        run.Tap();
        ASSERT_TRUE(run.WaitFor([&] { return run.Controller() != nullptr; }, 120));
        run.Step(30);
        run.Tap();
        ASSERT_TRUE(run.Controller()->Started());
        run.Step(60);
        run.engine.reset();  // the window closes mid-level: the scenes go with the engine
    }
    EXPECT_EQ(StoredKeys(prefs),
              "Release_LastFinishedLevel\tint\t0\n"
              "Release_LastStartedLevel\tint\t0\n"
              "Release_LevelExitsAmount_0\tint\t2\n"
              "Release_LevelStartsAmount_0\tint\t2\n"
              "Release_MaxStartedLevel\tint\t0\n");
}

} // namespace
