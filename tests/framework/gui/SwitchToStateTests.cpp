#include "framework/gui/SwitchToState.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Widgets.h"
#include "framework/gui/SwitchToStateMasked.h"
#include "GuiTestSupport.h"

#include <string>
#include <vector>

namespace {

using namespace gui_test;
using Orvane::GameStateManagement::GameState;

class SwitchToStateTest : public GuiTest {
protected:
    void SetUp() override {
        engine::Scene& s = Load(R"({"name": "FullscreenMaskRoot", "components": [{"type": "UIPanel", "alpha": 0},
                {"type": "NGUIFullscreenMask"}]},
            {"name": "Play", "components": [{"type": "SwitchToState", "targetState": "GAME__PLAYING"}]},
            {"name": "Menu", "components": [{"type": "SwitchToStateMasked", "targetState": "MAIN_MENU"}]})");
        mask = s.FindByPath("FullscreenMaskRoot")->GetComponent<engine::UIPanel>();
        play = s.FindByPath("Play")->GetComponent<engine::Button>();
        menu = s.FindByPath("Menu")->GetComponent<engine::Button>();
        Step();  // the buttons listen from their first frame
    }
    static void Click(engine::Button& b) {
        for (auto& listener : std::vector(b.onClick)) listener();
    }
    GameState Current() { return Manager().currentState()._(); }

    engine::UIPanel* mask = nullptr;
    engine::Button* play = nullptr;
    engine::Button* menu = nullptr;
};

TEST_F(SwitchToStateTest, AClickRequestsTheTargetState) {
    Click(*play);
    Step();
    EXPECT_EQ(Current(), GameState::GAME__PLAYING);
    EXPECT_EQ(mask->alpha(), 0) << "the plain button leaves the mask alone";
}

TEST_F(SwitchToStateTest, TheMaskedButtonCoversTheChangeAndClearsAgain) {
    // At frames of 1/16 s: the click's action runs in the next frame's tween phase, the mask
    // moves from the frame after and covers after 0.3 s; the fade out starts 0.35 s after the action.
    struct Sample {
        int frame;  // frames after the click
        float alpha;
        GameState state;
    };
    const Sample timeline[] = {
        {1, 0, GameState::GAME__WAITING},  // the action ran; the fade and the request start next frame
        {2, -1, GameState::MAIN_MENU},     // -1: between clear and covered
        {6, 1, GameState::MAIN_MENU},
        {7, 1, GameState::MAIN_MENU},
        {8, -1, GameState::MAIN_MENU},
        {13, 0, GameState::MAIN_MENU},
    };
    Click(*menu);
    int frame = 0;
    for (const Sample& s : timeline) {
        SCOPED_TRACE(s.frame);
        Step(s.frame - frame);
        frame = s.frame;
        if (s.alpha < 0) {
            EXPECT_GT(mask->alpha(), 0);
            EXPECT_LT(mask->alpha(), 1);
        } else {
            EXPECT_EQ(mask->alpha(), s.alpha);
        }
        EXPECT_EQ(Current(), s.state);
    }
}

TEST_F(SwitchToStateTest, TheMaskedButtonFadesEvenWhenTheStateDoesNotChange) {
    Manager().SwitchToState(GameState::MAIN_MENU);
    Step();
    Click(*menu);
    Click(*menu);  // twice quickly: both fade, the second request is ignored
    Step(6);
    EXPECT_EQ(mask->alpha(), 1);
    Step(8);
    EXPECT_EQ(mask->alpha(), 0);
    EXPECT_EQ(Current(), GameState::MAIN_MENU);
}

TEST(SwitchToStateWithoutManager, ExecuteFailsOnTheMissingManager) {
    Orvane::GUI::RegisterGUITypes();
    Orvane::GameStateManagement::GameStateManager::ResetStaticsForTests();
    testing_support::TestContext ctx;
    auto& button = ctx.scene().CreateObject("Play").AddComponent<Orvane::GUI::ButtonCallbacks::SwitchToState>();
    EXPECT_THROW(button.Execute(), engine::InvalidOperation);
}

} // namespace
