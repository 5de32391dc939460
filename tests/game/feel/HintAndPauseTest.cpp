// The first-level hint shows once across runs that share a preferences file, and the pause:
// focus lost or minimised stops game time and holds the sounds, the menu holds them until resumed.
#include "FeelRun.h"

#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/prefs/PreferencesModule.h"
#include "framework/states/GameStateManager.h"
#include "game/feel/DragHint.h"
#include "game/feel/FeelSettings.h"
#include "game/feel/FeelSounds.h"
#include "game/feel/PauseController.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

using engine::InputEvent;
using feel_test::FeelRun;

// Removes any store left by an earlier test run. A second run in the same test shares the store by
// reusing the returned path; calling this again with the same name would empty it.
std::string FreshPrefs(const char* name) {
    std::string path = testkit::BuildPath(name);
    std::remove(path.c_str());
    return path;
}

// Three runs, each closed by its block before the next opens: the first sets the flag, the second
// reads it from the same file, and the third has a file of its own.
TEST(DragHint, ShowsUntilTheFirstDragAndNeverAgainWithTheSamePreferences) {
    const std::string prefs = FreshPrefs("feel_hint_prefs.sqlite3");
    {
        FeelRun run(prefs);
        auto* hint = run.engine().sceneManager().FindObjectOfType<DragHint>(true);
        ASSERT_NE(hint, nullptr);
        EXPECT_TRUE(hint->Showing());
        // A tap is not a drag.
        run.input().Enqueue(InputEvent::Press(360, 900));
        run.Step();
        run.input().Enqueue(InputEvent::Release());
        run.Step(5);
        EXPECT_TRUE(hint->Showing()) << "a tap leaves the hint";
        run.input().Enqueue(InputEvent::Press(360, 900));
        run.Step();
        // Nine moves, one a frame, carry the finger from x 360 to 396 in steps of 4, so the drag
        // builds up gradually instead of in one jump.
        for (float x = 364; x < 400; x += 4) {
            run.input().Enqueue(InputEvent::Move(x, 900));
            run.Step();
        }
        EXPECT_FALSE(hint->Showing()) << "the first drag takes it away";
        EXPECT_TRUE(FeelSettings::HintShown(run.engine())) << "and remembers it";
    }
    {
        FeelRun run(prefs);
        auto* hint = run.engine().sceneManager().FindObjectOfType<DragHint>(true);
        ASSERT_NE(hint, nullptr);
        EXPECT_FALSE(hint->Showing()) << "the second run with the same preferences shows no hint";
    }
    {
        FeelRun run(FreshPrefs("feel_hint_other_prefs.sqlite3"));
        EXPECT_TRUE(run.engine().sceneManager().FindObjectOfType<DragHint>(true)->Showing()) << "a new player sees it";
    }
}

// A store of each test's own: ctest runs the tests side by side, and one of them toggles the
// stored sound setting that the other's sounds read.
std::string OwnPauseStore() {
    // The joined string is a temporary that lives until the call returns, so its c_str() stays
    // valid inside FreshPrefs.
    return FreshPrefs(("feel_pause_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".sqlite3").c_str());
}

// GoogleTest builds a new fixture for each test, so each has its own run on an emptied store.
// pause() looks the controller up on every call and dereferences it unchecked, so the scene must
// hold one.
struct PauseFixture : ::testing::Test {
    PauseFixture() : run(OwnPauseStore()) {}
    PauseController& pause() { return *run.engine().sceneManager().FindObjectOfType<PauseController>(); }
    float GameTime() { return run.engine().time().time(); }
    engine::AudioDevice& audio() { return run.engine().GetModule<engine::AudioModule>().device(); }
    FeelRun run;
};

TEST_F(PauseFixture, FocusLossOrMinimisingStopsGameTimeAndSoundsUntilTheWindowIsBack) {
    run.Step(10);
    // The two flags rest at opposite values, hasFocus true and minimized false, so flipping the
    // chosen one means away and flipping it again means back.
    for (auto away : {&engine::AppFocus::hasFocus, &engine::AppFocus::minimized}) {
        // A sound that is playing when the player leaves waits for the return.
        ASSERT_TRUE(FeelSounds::Find()->Play("shot-boom"));
        run.Step();
        // Read before the flag flips, so exactly one frame, 1/60 s, may be added before the clock
        // stops.
        const float before = GameTime();
        run.engine().focus().*away = !(run.engine().focus().*away);
        run.Step();  // the frame that sees it still runs
        const float z = run.swarm().GetAveragePosition().z;
        run.Step(120);
        EXPECT_TRUE(pause().Paused());
        EXPECT_FLOAT_EQ(GameTime(), before + feel_test::FRAME) << "no game time after that frame";
        EXPECT_EQ(run.engine().time().timeScale(), 0);
        EXPECT_TRUE(audio().AllPaused());
        EXPECT_FLOAT_EQ(run.swarm().GetAveragePosition().z, z) << "the swarm stands still";
        run.engine().focus().*away = !(run.engine().focus().*away);
        run.Step(2);
        EXPECT_FALSE(pause().Paused());
        EXPECT_EQ(run.engine().time().timeScale(), 1);
        EXPECT_FALSE(audio().AllPaused());
        EXPECT_GT(GameTime(), before + feel_test::FRAME);
    }
}

TEST_F(PauseFixture, TheMenuPausesTogglesTheStoredSettingsAndKeepsThePauseThroughAFocusChange) {
    run.Step(10);
    pause().OpenMenu();
    run.Step();
    // Read with the menu already open; it must hold through the six frames of losing and regaining
    // focus, as the open menu keeps the pause by itself.
    const float t = GameTime();
    EXPECT_TRUE(pause().MenuOpen());
    EXPECT_TRUE(pause().Paused());
    run.engine().focus().hasFocus = false;
    run.Step(3);
    run.engine().focus().hasFocus = true;
    run.Step(3);
    EXPECT_TRUE(pause().Paused()) << "coming back does not close the menu";
    EXPECT_FLOAT_EQ(GameTime(), t);

    auto& prefs = run.engine().GetModule<engine::PreferencesModule>().Prefs();
    ASSERT_TRUE(FeelSounds::Find()->Play("shot-boom"));
    engine::GameObject& voice = *run.engine().sceneManager().FindObjectByName("GameEasySounds");
    auto held = [&] {
        for (auto* source : voice.GetComponentsInChildren<engine::AudioSource>(true))
            if (source->isPlaying()) return true;
        return false;
    };
    EXPECT_TRUE(held()) << "a sound started in the pause waits, counted as playing";
    pause().ToggleSound();
    EXPECT_FALSE(held()) << "switching sound off silences what was held";
    // Reading with a default of 1 shows that 0 was really stored, since a missing key would give
    // 1. The motion check below uses a default of 0 for the same reason.
    EXPECT_EQ(prefs.GetInt(FeelSettings::SOUND_KEY, 1), 0);
    EXPECT_FALSE(FeelSounds::Find()->Play("ball-pop")) << "sound off plays nothing";
    pause().ToggleMotion();
    EXPECT_EQ(prefs.GetInt(FeelSettings::REDUCED_MOTION_KEY, 0), 1);

    pause().Resume();
    run.Step(2);
    EXPECT_FALSE(pause().Paused());
    EXPECT_GT(GameTime(), t);

    // The menu is opened again so that leaving starts from a paused game; otherwise the last check
    // would not show that going to the main menu lifts the pause.
    pause().OpenMenu();
    pause().GoToMainMenu();
    run.Step(2);
    using namespace Orvane::GameStateManagement;
    EXPECT_EQ(GameStateManager::instance()->currentState()._(), GameState::MAIN_MENU);
    EXPECT_FALSE(pause().Paused()) << "the main menu runs";
}

} // namespace
