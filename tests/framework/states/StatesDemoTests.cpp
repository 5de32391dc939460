/*
 * Plays a complete demo scene from the assets folder and checks it in two ways: by sampling live
 * objects while the states pass, and by comparing the whole log with an expected list. The scene
 * drives itself through its StateSequence component, so the test only steps frames and never asks
 * for a state. The log comparison is exact, so an added, missing or reordered message anywhere in
 * the run fails it.
 */
#include "tests/framework/states/StatesTestSupport.h"

#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderTypes.h"
#include "framework/states/demo/StateSequence.h"
#include "framework/states/demo/StatesDemoTypes.h"

namespace states_test {
namespace {

class StatesDemoTest : public StatesTest {
protected:
    StatesDemoTest() {
        engine::RegisterRenderTypes();
        Demo::RegisterStatesDemoTypes();
    }
};

// The scene the command line runs with --scene StatesDemo, played to its end.
TEST_F(StatesDemoTest, GoesThroughItsSequenceWithEveryStockResponse) {
    // Must exist before the load, or the first expected lines would be missed.
    engine::LogCapture log;
    ctx.scenes().LoadScene("StatesDemo");
    // The load takes effect during a step, so the scene is looked up only afterwards.
    ctx.Step();
    engine::Scene& scene = *ctx.scenes().GetSceneByName("StatesDemo");
    auto& sequence = *scene.FindByPath("Sequence")->GetComponent<Demo::StateSequence>();
    auto& confetti = *scene.FindByPath("Confetti")->GetComponent<engine::ParticleSystem>();
    engine::GameObject& menu = *scene.FindByPath("MainMenu");
    EXPECT_FALSE(confetti.isPlaying());

    bool confettiInSuccess = false, extraInPlaying = false, menuHiddenInPlaying = false;
    for (int frame = 0; frame < 200 && !sequence.done(); ++frame) {
        ctx.Step();
        // Overwritten on every frame spent in the state, so the value kept is that of the last
        // such frame, when the responses have had time to act.
        if (Current() == GameState::GAME__END__SUCCESS) confettiInSuccess = confetti.isEmitting();
        if (Current() == GameState::GAME__PLAYING) {
            extraInPlaying = ctx.scenes().IsLoaded("StatesDemoExtra");
            menuHiddenInPlaying = !menu.activeSelf();
        }
    }
    ASSERT_TRUE(sequence.done()) << "the sequence ends within the 200 frames the command line runs";
    ctx.Step(2);
    EXPECT_TRUE(confettiInSuccess);
    EXPECT_FALSE(confetti.isEmitting());
    EXPECT_TRUE(extraInPlaying);
    EXPECT_FALSE(ctx.scenes().IsLoaded("StatesDemoExtra"));
    EXPECT_TRUE(menuHiddenInPlaying);
    EXPECT_TRUE(menu.activeSelf());

    Lines lines;
    for (const engine::LogEntry& e : log.Entries()) {
        EXPECT_NE(e.level, engine::LogLevel::Error) << e.text;
        lines.push_back(e.text);
    }
    // Gameplay stays valid from GAME__WAITING to GAME__PLAYING: it logs an exit start, but neither
    // an exit nor a second enter. Its exit comes only with GAME__END__SUCCESS, which is also where
    // the score is disabled.
    const Lines expected = {
        "States: starting in MAIN_MENU",
        "MainMenu: enter",
        "Hud score: enabled",
        "Hud score: disabled",
        "StateSequence: asking for GAME__WAITING",
        "States: leaving MAIN_MENU",
        "MainMenu: exit start",
        "States: left MAIN_MENU",
        "States: entered GAME__WAITING (from MAIN_MENU)",
        "MainMenu: exit",
        "Gameplay: enter",
        "Hud score: enabled",
        "StateSequence: asking for GAME__PLAYING",
        "States: leaving GAME__WAITING",
        "Gameplay: exit start",
        "States: left GAME__WAITING",
        "States: entered GAME__PLAYING (from GAME__WAITING)",
        "ExtraPanel: enter",
        "StateSequence: asking for GAME__END__SUCCESS",
        "States: leaving GAME__PLAYING",
        "Gameplay: exit start",
        "ExtraPanel: exit start",
        "States: left GAME__PLAYING",
        "States: entered GAME__END__SUCCESS (from GAME__PLAYING)",
        "Gameplay: exit",
        "Hud score: disabled",
        "Confetti: enter",
        "ExtraPanel: exit",
        "StateSequence: asking for MAIN_MENU",
        "States: leaving GAME__END__SUCCESS",
        "Confetti: exit start",
        "States: left GAME__END__SUCCESS",
        "States: entered MAIN_MENU (from GAME__END__SUCCESS)",
        "MainMenu: enter",
        "Confetti: exit",
        "StateSequence: done",
    };
    EXPECT_EQ(lines, expected);
}

} // namespace
} // namespace states_test
