#include "framework/gui/TransitionResponse.h"

#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "framework/gui/FadeTransition.h"
#include "framework/gui/ScaleTransition.h"
#include "framework/states/GameStateChangeWatcher.h"
#include "GuiTestSupport.h"

namespace {

using namespace gui_test;
using namespace Orvane::GameStateManagement;
using namespace Orvane::GameStateManagement::Transitions;

// A screen valid in the waiting and playing states: it pops in (scale) and fades out. Both
// transitions sit on one object, so the out-list names its entry by type; the null is skipped.
// The response comes before the transitions: listed after them it would be a second one, next to
// the one they brought along as required.
constexpr const char* SCREEN = R"({"name": "Screen", "components": [
    {"type": "GameStateChangeWatcher", "states": ["GAME__WAITING", "GAME__PLAYING"]},
    {"type": "CanvasGroup"},
    {"type": "TransitionResponse", "inAnimations": ["Screen", null],
     "outAnimations": [null, {"object": "Screen", "type": "FadeTransition"}]},
    {"type": "ScaleTransition", "ease": "Linear"},
    {"type": "FadeTransition", "initialAlpha": 1, "targetAlpha": 0, "ease": "Linear"}]})";

class TransitionResponseTest : public GuiTest {
protected:
    void SetUp() override {
        engine::Scene& s = Load(SCREEN);
        screen = s.FindByPath("Screen");
        scale = screen->GetComponent<ScaleTransition>();
        fade = screen->GetComponent<FadeTransition>();
    }
    float Alpha() const { return screen->GetComponent<engine::CanvasGroup>()->alpha; }
    float Scale() const { return screen->transform().localScale().x; }

    engine::GameObject* screen = nullptr;
    ScaleTransition* scale = nullptr;
    FadeTransition* fade = nullptr;
};

TEST_F(TransitionResponseTest, EnteringPlaysTheInListAndAChangeStartPlaysTheOutList) {
    auto* response = screen->GetComponent<Responses::TransitionResponse>();
    ASSERT_EQ(response->outAnimations.size(), 2u);
    EXPECT_EQ(response->outAnimations[1].transition.Get(), fade) << "named by type among several";
    EXPECT_TRUE(scale->playing()) << "entered at creation: the waiting state is current";
    EXPECT_FALSE(fade->playing());
    EXPECT_EQ(Scale(), 0);
    Step(4);
    float grown = Scale();
    EXPECT_GT(grown, 0);

    // Valid in both states: exit start only, and the in-transitions are not played again.
    Manager().SwitchToState(GameState::GAME__PLAYING);
    Step();
    EXPECT_EQ(Manager().currentState()._(), GameState::GAME__PLAYING);
    EXPECT_FALSE(scale->playing());
    EXPECT_TRUE(fade->playing());
    EXPECT_EQ(Alpha(), 1) << "prepared by its start";
    Step(8);
    EXPECT_EQ(Scale(), grown) << "stopped where it was";
    EXPECT_EQ(Alpha(), 0);

    // Leaving for a state it is not valid in, then coming back: enter stops the out-list again.
    Manager().SwitchToState(GameState::MAIN_MENU);
    Step();
    Manager().SwitchToState(GameState::GAME__WAITING);
    Step();
    EXPECT_TRUE(scale->playing());
    EXPECT_FALSE(fade->playing());
    EXPECT_EQ(Scale(), 0);
}

TEST_F(TransitionResponseTest, ATransitionBroughtItsResponseAndWatcherAlong) {
    engine::GameObject& o = ctx.scene().CreateObject("Popup");
    o.AddComponent<ScaleTransition>();
    EXPECT_NE(o.GetComponent<Responses::TransitionResponse>(), nullptr);
    EXPECT_NE(o.GetComponent<GameStateChangeWatcher>(), nullptr);
}

} // namespace
