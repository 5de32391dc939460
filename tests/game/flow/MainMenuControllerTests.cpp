#include "game/flow/MainMenuController.h"

#include "engine/ui/Widgets.h"
#include "tests/game/flow/FlowFixture.h"

#include <optional>
#include <string>

namespace {

using flow_testing::FlowWorld;
using Orvane::GameStateManagement::GameState;

// A menu screen shown in MAIN_MENU: the mask covering it, the input target, the menu with `fields`.
class MainMenuTest : public ::testing::Test {
protected:
    FlowWorld& World(const std::string& fields = "") {
        w.reset();  // one engine at a time
        w.emplace();
        w->AddInput();
        scene = &w->Load(std::string(flow_testing::SCREEN_OBJECTS) +
                             R"(, {"name": "Menu", "components": [{"type": "MainMenuController")" +
                             (fields.empty() ? "" : ", " + fields) + "}]}",
                         "MAIN_MENU");
        return *w;
    }

    std::optional<FlowWorld> w;
    engine::Scene* scene = nullptr;
};

TEST_F(MainMenuTest, ShowingTheMenuUncoversTheScreenEachTime) {
    FlowWorld& world = World();
    world.Step(8);  // the mask's default half second
    EXPECT_EQ(world.MaskAlpha(), 0);
    engine::GameObject& menu = world.Find(*scene, "Menu");
    menu.SetActive(false);
    world.engine().sceneManager().FindObjectByName("FullscreenMaskRoot")->GetComponent<engine::UIPanel>()->SetAlpha(1);
    menu.SetActive(true);
    world.Step(4);
    EXPECT_GT(world.MaskAlpha(), 0);
    EXPECT_LT(world.MaskAlpha(), 1);
    world.Step(4);
    EXPECT_EQ(world.MaskAlpha(), 0);
}

TEST_F(MainMenuTest, ATapCoversTheScreenInHalfASecondAndRequestsTheNextState) {
    EXPECT_EQ(MainMenuController().nextState, GameState::GAME__PLAYING);
    const struct { const char* fields; GameState expected; } cases[] = {
        {"", GameState::GAME__PLAYING},
        {R"("nextState": "LEVEL_SELECT")", GameState::LEVEL_SELECT},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fields);
        FlowWorld& world = World(c.fields);
        world.Step(20);
        EXPECT_EQ(world.State(), GameState::MAIN_MENU) << "nothing happens without a tap";
        world.Tap();  // press frame, release frame
        EXPECT_EQ(world.State(), c.expected);
        EXPECT_GT(world.MaskAlpha(), 0);
        EXPECT_LT(world.MaskAlpha(), 1);
        world.Step(6);  // the fade moves from the frame after the press: 7 of its 8 frames so far
        EXPECT_LT(world.MaskAlpha(), 1);
        world.Step();
        EXPECT_EQ(world.MaskAlpha(), 1);
    }
}

} // namespace
