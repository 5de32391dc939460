#include "game/flow/GameEndController.h"

#include "engine/ui/Widgets.h"
#include "tests/game/flow/FlowFixture.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

using flow_testing::FlowWorld;
using Orvane::GameStateManagement::GameState;
using Orvane::GameStateManagement::GameStateManager;

// The end screen shown in the end states, with a label and a menu button above the input target.
constexpr const char* END_SCREEN = R"(
    {"name": "End", "components": [
        {"type": "GameStateChangeWatcher", "states": ["GAME__END__SUCCESS", "GAME__END__FAILURE"]},
        {"type": "GameEndController", "giantPinsLabel": "End/Label"}],
     "children": [{"name": "Label", "components": [{"type": "UILabel"}]}]},
    {"name": "MenuPanel", "components": [{"type": "UIPanel", "depth": 5}], "children": [
        {"name": "MenuButton", "components": [
            {"type": "UIRect", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "sizeDelta": [200, 100]},
            {"type": "GameEndMenuButton", "endScreen": "End"}]}]})";

// A data folder of this test's own whose "Entry" scene holds the bus, a manager starting in ENTRY
// unless forced, and a marker.
std::filesystem::path EntryData() {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    auto dir = std::filesystem::path(SWARMBOWL_BINARY_DIR) / "flow-data" / test->name();
    std::filesystem::create_directories(dir / "scenes");
    std::ofstream(dir / "scenes" / "Entry.json") << R"({"objects": [
        {"name": "Mediator", "components": [{"type": "Mediator"}]},
        {"name": "Manager", "components": [{"type": "GameStateManager", "initialState": "ENTRY"}]},
        {"name": "FreshEntry"}]})";
    return dir;
}

// `count` giant pins in a row, far down the track.
std::string Pins(int count) {
    std::string json;
    for (int i = 0; i < count; ++i)
        json += R"(, {"name": "Pin)" + std::to_string(i) + R"(", "position": [)" + std::to_string(i * 3) +
                R"(, 0, 200], "components": [{"type": "GiantPin"}]})";
    return json;
}

std::string LabelText(FlowWorld& w) {
    return w.engine().sceneManager().FindObjectByName("Label")->GetComponent<engine::UILabel>()->text;
}

TEST(GameEndScreen, CountsTheGiantPinsThatNoLongerStand) {
    // How each pin ends: standing, tipped flat, pushed 3 units away, or on an inactive object.
    enum Fate { STANDS, TIPPED, PUSHED, INACTIVE };
    const struct { std::vector<Fate> pins; const char* text; } cases[] = {
        {{STANDS, TIPPED, PUSHED, STANDS, TIPPED}, "3/5 pins knocked down"},
        {{STANDS, STANDS, STANDS, STANDS}, "0/4 pins knocked down"},  // lost before the shot
        {{}, "0/0 pins knocked down"},
        {{TIPPED, INACTIVE, STANDS}, "1/2 pins knocked down"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        FlowWorld w;
        engine::Scene& s = w.Load(std::string(flow_testing::SCREEN_OBJECTS) + "," + END_SCREEN +
                                      Pins(static_cast<int>(c.pins.size())),
                                  "GAME__FINISHING");
        w.Step();  // the pins remember where they stood
        for (std::size_t i = 0; i < c.pins.size(); ++i) {
            engine::GameObject& pin = w.Find(s, "Pin" + std::to_string(i));
            if (c.pins[i] == TIPPED) pin.transform().SetLocalEulerAngles({90, 0, 0});
            if (c.pins[i] == PUSHED) pin.transform().Translate({0, 0, 3});
            if (c.pins[i] == INACTIVE) pin.SetActive(false);
        }
        GameStateManager::instance()->SwitchToState(GameState::GAME__END__FAILURE);
        w.Step(2);
        EXPECT_EQ(LabelText(w), c.text);
    }
}

// Leaving the end screen: by a tap anywhere, or by the menu button.
TEST(GameEndScreen, LeavingCoversTheScreenThenReloadsEntryAloneInTheForcedState) {
    const struct { const char* how; float x, y; GameState expected; } cases[] = {
        {"a tap restarts", 100, 100, GameState::GAME__WAITING},
        {"the menu button", 360, 640, GameState::MAIN_MENU},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        FlowWorld w(EntryData());
        w.AddInput();
        w.Load(std::string(flow_testing::SCREEN_OBJECTS) + "," + END_SCREEN, "GAME__END__SUCCESS", "EndScreen");
        w.Load(R"({"name": "Leftover"})", "GAME__END__SUCCESS", "Gameplay");
        w.Step(8);
        engine::GameObject* mask = w.engine().sceneManager().FindObjectByName("FullscreenMaskRoot");
        mask->GetComponent<engine::UIPanel>()->SetAlpha(0);

        w.Tap(c.x, c.y);  // the press frame and the release frame
        // A tap on the target leaves at the press, so the fade has moved one frame; the menu
        // button leaves on its click, at the release.
        const int moved = c.expected == GameState::MAIN_MENU ? 0 : 1;
        EXPECT_FALSE(GameStateManager::forceNextInitialState().has_value());
        w.Step(7 - moved);
        EXPECT_LT(w.MaskAlpha(), 1);
        w.Step();  // 0.5 s of fade
        EXPECT_EQ(w.MaskAlpha(), 1);
        w.Step(2);  // 0.625 s: the sequence has waited its 0.6 s and asked for the load
        EXPECT_EQ(w.engine().sceneManager().sceneCount(), 2);
        EXPECT_EQ(GameStateManager::forceNextInitialState(), c.expected);
        w.Step();  // the load completes at the next scene step
        auto& scenes = w.engine().sceneManager();
        ASSERT_EQ(scenes.sceneCount(), 1);
        EXPECT_EQ(scenes.GetSceneAt(0).name(), "Entry");
        EXPECT_NE(scenes.FindObjectByName("FreshEntry"), nullptr);
        EXPECT_EQ(w.State(), c.expected);
        EXPECT_FALSE(GameStateManager::forceNextInitialState().has_value()) << "the new manager took it";
    }
}

TEST(GameEndScreen, OnlyTheFirstWayOutCounts) {
    FlowWorld w(EntryData());
    w.AddInput();
    w.Load(std::string(flow_testing::SCREEN_OBJECTS) + "," + END_SCREEN, "GAME__END__FAILURE", "EndScreen");
    w.Step();
    w.Tap();
    w.Tap(360, 640);  // the menu button, while the screen is being covered
    w.Tap();
    w.Step(8);  // the first reload is done
    ASSERT_EQ(w.engine().sceneManager().GetSceneAt(0).name(), "Entry");
    EXPECT_EQ(w.State(), GameState::GAME__WAITING);
    // Had the later requests counted, their reloads would replace this object's scene.
    w.engine().sceneManager().GetSceneAt(0).CreateObject("SurvivesTheNextSecond");
    w.Step(16);
    EXPECT_NE(w.engine().sceneManager().FindObjectByName("SurvivesTheNextSecond"), nullptr);
    EXPECT_EQ(w.State(), GameState::GAME__WAITING);
}

TEST(GameEndScreen, OutsideItsStatesATapDoesNothing) {
    FlowWorld w(EntryData());
    w.AddInput();
    w.Load(std::string(flow_testing::SCREEN_OBJECTS) + "," + END_SCREEN, "GAME__PLAYING", "EndScreen");
    w.Step();
    w.Tap();
    w.Step(12);
    EXPECT_FALSE(GameStateManager::forceNextInitialState().has_value());
    EXPECT_EQ(w.engine().sceneManager().GetSceneAt(0).name(), "EndScreen");
}

} // namespace
