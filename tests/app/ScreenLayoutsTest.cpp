// Every screen of the game on windows of other shapes than its 720 x 1280 design: two phones
// narrower than 9:16 (360 x 780, and 591 x 1280, what the browser gives a phone of 390 x 844), the
// design itself and a landscape window. On each: the menu, the level book, the play screen at the
// level's start, the pause panel and the end screen, each picture left in the build folder as
// layout-<screen>-<size>.png and checked for texts whose drawn box (the interface's own record of
// what it drew) keeps inside the window and inside its element, with its ink there in the picture
// and none at the window's edges; for interface elements that do not overlap; and for the first
// gates of the level, which the play screen's interface must leave in sight.
#include "engine/core/GameObject.h"
#include "engine/render/Overlay2D.h"
#include "engine/ui/UIElements.h"
#include "engine/ui/UILayout.h"
#include "engine/ui/Widgets.h"
#include "framework/states/GameStateManager.h"
#include "game/feel/PauseController.h"
#include "game/flow/GamePlayController.h"
#include "game/swarm/MathBallTrigger.h"
#include "game/swarm/SwarmController.h"
#include "tests/testkit/Finger.h"
#include "tests/testkit/GameSession.h"
#include "tests/testkit/ScreenChecks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Orvane::GameStateManagement::GameState;
using Orvane::GameStateManagement::GameStateManager;
using testing_support::Dark;
using testing_support::Hue;
using testing_support::Region;
using testing_support::Tone;
using testing_support::White;

struct Shape {
    const char* name;
    glm::ivec2 size;
};

// Test names show the screen, not the struct's bytes.
void PrintTo(const Shape& s, std::ostream* os) { *os << s.name; }

const Tone GOLD = Hue(41, 12, 0.5f, 0.5f);  // the titles and hints
const Tone INK = Dark(90);                  // dark text on the light and yellow buttons

// The game from "Entry" on a window of the screen's size, taking pictures.
struct LayoutRun : testkit::GameSession {
    LayoutRun(const Shape& shape, const std::string& what)
        : GameSession({.prefs = testkit::BuildPath(std::string("layout_") + what + "_" + shape.name + ".sqlite3"),
                       .removePrefsAtEnd = true, .pictures = true, .windowSize = shape.size}),
          shape(shape) {
        Load("Entry");
        Step();
    }

    // The menu, its tap, and the level waiting for the first tap, settled.
    void ToLevelStart() {
        ASSERT_TRUE(RunUntil([&] { return GameStateManager::instance() && State() == GameState::MAIN_MENU; }, 10));
        Step(40);
        Tap();
        ASSERT_TRUE(RunUntil([&] { return Controller() != nullptr; }, 120)) << "the menu's tap loads the level";
        Step(40);
        ASSERT_EQ(State(), GameState::GAME__WAITING);
    }

    testkit::Shot Shot(const char* what) {
        testkit::Shot shot = testkit::TakeShot(*this, std::string("layout-") + what + "-" + std::to_string(shape.size.x) +
                                                          "x" + std::to_string(shape.size.y) + ".png");
        EXPECT_TRUE(testing_support::NotOneColour(shot.image)) << shot.path;
        return shot;
    }

    // The texts the interface draws in the current frame: what the last picture drew.
    std::vector<engine::DrawnText> DrawnTexts() {
        engine::Overlay2D overlay;
        std::vector<engine::DrawnText> drawn;
        engine::DrawUI(engine(), overlay, &drawn);
        return drawn;
    }

    engine::GameObject& At(std::string_view path) {
        engine::GameObject* o = Find(path);
        if (!o) throw std::runtime_error("no object at " + std::string(path));
        return *o;
    }

    Shape shape;
    testkit::Finger finger = testkit::Finger::ToBetterGates(*this);
};

// The least room a text or an element keeps from the window's edges, in pixels.
float Margin(glm::ivec2 window) { return std::max(4.0f, std::round(0.015f * std::min(window.x, window.y))); }

std::string Describe(const engine::Rect& r) {
    return std::to_string(int(r.width)) + " x " + std::to_string(int(r.height)) + " at (" + std::to_string(int(r.x)) + ", " +
           std::to_string(int(r.y)) + ")";
}

::testing::AssertionResult Inside(const engine::Rect& r, const engine::Rect& outer, float margin = 0, float slack = 0.5f) {
    if (r.x >= outer.x + margin - slack && r.y >= outer.y + margin - slack &&
        r.x + r.width <= outer.x + outer.width - margin + slack && r.y + r.height <= outer.y + outer.height - margin + slack)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << Describe(r) << " is not inside " << Describe(outer) << " by " << margin << " px";
}

engine::Rect Window(const LayoutRun& run) { return {0, 0, float(run.shape.size.x), float(run.shape.size.y)}; }

// The element's rect keeps the margin from the window's edges.
void ExpectOnScreen(LayoutRun& run, std::string_view path) {
    EXPECT_TRUE(Inside(run.ScreenRect(path), Window(run), Margin(run.shape.size))) << path;
}

// Whether a text's ink is a colour the window's edges show only where a text cut off by the window
// ends there: not so for dark text, with a dimmed screen about its light panel.
enum class Edges { Clear, Shared };

// The text of the element at `path` as drawn: its box inside the element and inside the window by
// the margin, its ink of `tone` in the box in the picture and, for Edges::Clear, no such ink at the
// window's left and right edges level with it.
void ExpectTextFits(LayoutRun& run, const testkit::Shot& shot, const std::vector<engine::DrawnText>& drawn,
                    std::string_view path, const Tone& tone, float minInk = 0.03f, Edges edges = Edges::Clear) {
    SCOPED_TRACE(std::string(path) + " in " + shot.path);
    const engine::GameObject* element = &run.At(path);
    auto it = std::find_if(drawn.begin(), drawn.end(), [&](const engine::DrawnText& d) { return d.element.Get() == element; });
    ASSERT_NE(it, drawn.end()) << "the text was not drawn";
    const engine::Rect box = it->box;
    EXPECT_TRUE(Inside(box, engine::UILayout::ScreenRectOf(*element))) << "\"" << it->text << "\" in its element";
    const float margin = Margin(run.shape.size);
    EXPECT_TRUE(Inside(box, Window(run), margin)) << "\"" << it->text << "\" in the window";
    EXPECT_TRUE(testing_support::Shows(shot.image, testing_support::RegionOf(box), tone, minInk, 0.9f)) << "its ink";
    if (edges == Edges::Shared) return;
    const Region rows = testing_support::RegionOf(box);
    const int m = static_cast<int>(margin);
    for (const Region edge : {Region{0, rows.y, m, rows.height}, Region{shot.image.width - m, rows.y, m, rows.height}})
        EXPECT_LE(testing_support::FractionOf(shot.image, edge, tone), 0.01f)
            << "ink at the window's edge: " << testing_support::Describe(shot.image, edge);
}

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// No two of the elements at `paths` overlap on the screen.
void ExpectApart(LayoutRun& run, const std::vector<std::string_view>& paths) {
    for (std::size_t i = 0; i < paths.size(); ++i)
        for (std::size_t j = i + 1; j < paths.size(); ++j) {
            const engine::Rect a = run.ScreenRect(paths[i]), b = run.ScreenRect(paths[j]);
            EXPECT_FALSE(Overlap(a, b)) << paths[i] << " (" << Describe(a) << ") overlaps " << paths[j] << " (" << Describe(b) << ")";
        }
}

// The top row of the play screen: the flow's level pill, the feel's progress bar and pause button.
const std::vector<std::string_view> TOP_ROW = {"HUD/LevelPill", "FeelHud/Progress", "FeelHud/Pause/Button"};

// The first pair of gates ahead of the swarm shows its panels, none of them under the top row.
void ExpectFirstGatesInSight(LayoutRun& run, const testkit::Shot& shot) {
    SCOPED_TRACE("the first gates in " + shot.path);
    testkit::ExpectNextGatesShown(run, shot);
    const float swarmZ = run.Swarm()->GetAveragePosition().z;
    const auto gates = run.engine().sceneManager().FindObjectsOfType<MathBallTrigger>();
    float firstZ = std::numeric_limits<float>::max();
    for (MathBallTrigger* gate : gates)
        if (gate->transform().position().z > swarmZ + 1) firstZ = std::min(firstZ, gate->transform().position().z);
    for (MathBallTrigger* gate : gates) {
        const float z = gate->transform().position().z;
        if (z <= swarmZ + 1 || z > firstZ + 1) continue;
        const Region panel = testkit::ProjectedCube(run, *gate->transform().Find("Panel"));
        const engine::Rect r{float(panel.x), float(panel.y), float(panel.width), float(panel.height)};
        for (std::string_view hud : TOP_ROW)
            EXPECT_FALSE(Overlap(r, run.ScreenRect(hud)))
                << gate->gameObject().name() << "'s panel (" << Describe(r) << ") is under " << hud << " (" << Describe(run.ScreenRect(hud)) << ")";
    }
}

const Shape SHAPES[] = {{"phone360x780", {360, 780}},
                          {"phone591x1280", {591, 1280}},
                          {"portrait720x1280", {720, 1280}},
                          {"landscape1280x720", {1280, 720}}};

class ScreenLayouts : public ::testing::TestWithParam<Shape> {};

TEST_P(ScreenLayouts, TheMenuAndTheLevelBook) {
    LayoutRun run(GetParam(), "menus");
    ASSERT_TRUE(run.RunUntil([&] { return GameStateManager::instance() && run.State() == GameState::MAIN_MENU; }, 10));
    run.Step(40);
    {
        const testkit::Shot shot = run.Shot("menu");
        const auto drawn = run.DrawnTexts();
        ExpectTextFits(run, shot, drawn, "MenuUI/Title", GOLD, 0.1f);
        ExpectTextFits(run, shot, drawn, "MenuUI/Title2", White(215), 0.1f);
        ExpectTextFits(run, shot, drawn, "MenuUI/LevelPill/Number", White());
        ExpectTextFits(run, shot, drawn, "MenuUI/TapToPlay", INK);
        ExpectTextFits(run, shot, drawn, "MenuUI/LevelsButton/Caption", White());
        ExpectOnScreen(run, "MenuUI/LevelsButton");
    }
    GameStateManager::forceNextInitialState() = GameState::LEVEL_SELECT;
    run.engine().sceneManager().LoadScene("Entry");
    run.Step(60);
    ASSERT_EQ(run.State(), GameState::LEVEL_SELECT);
    const testkit::Shot shot = run.Shot("levels");
    const auto drawn = run.DrawnTexts();
    ExpectTextFits(run, shot, drawn, "LevelSelectUI/Heading", GOLD, 0.1f);
    ExpectTextFits(run, shot, drawn, "LevelSelectUI/BackButton/Caption", White());
    ExpectOnScreen(run, "LevelSelectUI/BackButton");
    engine::Transform* book = run.At("LevelSelectUI/Book").transform().children().front();
    ASSERT_EQ(book->children().size(), 20u);
    std::vector<std::string_view> apart = {"LevelSelectUI/Heading", "LevelSelectUI/BackButton"};
    for (engine::Transform* button : book->children()) {
        const engine::Rect r = engine::UILayout::ScreenRectOf(button->gameObject());
        EXPECT_TRUE(Inside(r, Window(run), Margin(run.shape.size))) << "level button " << button->gameObject().name();
        for (std::string_view other : apart) EXPECT_FALSE(Overlap(r, run.ScreenRect(other))) << "a level button under " << other;
    }
}

TEST_P(ScreenLayouts, ThePlayScreenAtTheLevelsStartAndThePausePanel) {
    LayoutRun run(GetParam(), "play");
    run.ToLevelStart();
    {
        const testkit::Shot shot = run.Shot("waiting");
        const auto drawn = run.DrawnTexts();
        ExpectTextFits(run, shot, drawn, "HUD/WaitingHint/Tap", GOLD, 0.08f);
        ExpectTextFits(run, shot, drawn, "HUD/LevelPill/LevelLabel", White());
        ExpectFirstGatesInSight(run, shot);
    }
    run.Tap();
    ASSERT_TRUE(run.RunUntil([&] { return run.State() == GameState::GAME__PLAYING; }, 30)) << "the tap starts the level";
    run.Step(20);
    {
        const testkit::Shot shot = run.Shot("start");
        const auto drawn = run.DrawnTexts();
        ExpectTextFits(run, shot, drawn, "HUD/LevelPill/LevelLabel", White());
        ExpectTextFits(run, shot, drawn, "FeelHud/Progress/Current/Label", INK);
        ExpectTextFits(run, shot, drawn, "FeelHud/Progress/Next/Label", White());
        ExpectTextFits(run, shot, drawn, "FeelHud/Pause/Button/Label", White(), 0.01f);
        ExpectTextFits(run, shot, drawn, "FeelHud/SwarmCount/Pill/Label", White(), 0.01f);
        ExpectTextFits(run, shot, drawn, "FeelHud/DragHint/Label/Text", White());
        for (std::string_view hud : TOP_ROW) ExpectOnScreen(run, hud);
        ExpectOnScreen(run, "FeelHud/DragHint");
        ExpectApart(run, {"HUD/LevelPill", "FeelHud/Progress", "FeelHud/Pause/Button", "FeelHud/SwarmCount/Pill", "FeelHud/DragHint"});
        testkit::ExpectCountLabelOverSwarm(run, shot);
        testkit::ExpectSwarmShown(run, shot);
        ExpectFirstGatesInSight(run, shot);
    }
    // The pause button opens the panel, as a finger on it does.
    const engine::Rect pause = run.ScreenRect("FeelHud/Pause/Button");
    run.Tap((pause.x + pause.width / 2) / run.shape.size.x, (pause.y + pause.height / 2) / run.shape.size.y);
    auto* controller = run.engine().sceneManager().FindObjectOfType<PauseController>();
    ASSERT_NE(controller, nullptr);
    ASSERT_TRUE(controller->MenuOpen()) << "the pause button opens the menu";
    run.Step(2);
    const testkit::Shot shot = run.Shot("pause");
    const auto drawn = run.DrawnTexts();
    ExpectOnScreen(run, "FeelHud/Pause/Menu/Panel");
    ExpectTextFits(run, shot, drawn, "FeelHud/Pause/Menu/Panel/Title", INK, 0.03f, Edges::Shared);
    ExpectTextFits(run, shot, drawn, "FeelHud/Pause/Menu/Panel/Resume/Label", INK, 0.03f, Edges::Shared);
    ExpectTextFits(run, shot, drawn, "FeelHud/Pause/Menu/Panel/Sound/Label", INK, 0.03f, Edges::Shared);
    ExpectTextFits(run, shot, drawn, "FeelHud/Pause/Menu/Panel/Motion/Label", INK, 0.03f, Edges::Shared);
    ExpectTextFits(run, shot, drawn, "FeelHud/Pause/Menu/Panel/MainMenu/Label", White());
    ExpectApart(run, {"FeelHud/Pause/Menu/Panel/Title", "FeelHud/Pause/Menu/Panel/Resume", "FeelHud/Pause/Menu/Panel/Sound",
                      "FeelHud/Pause/Menu/Panel/Motion", "FeelHud/Pause/Menu/Panel/MainMenu"});
}

TEST_P(ScreenLayouts, TheEndScreenOfAWonLevel) {
    LayoutRun run(GetParam(), "end");
    run.ToLevelStart();
    run.Tap();
    ASSERT_TRUE(run.RunUntil([&] { return run.State() == GameState::GAME__PLAYING; }, 30));
    auto steer = [&] { run.finger.Steer(); };
    ASSERT_TRUE(run.RunUntil([&] { return run.State() == GameState::GAME__FINISHING; }, 60 * 40, steer)) << "the finish";
    run.finger.Release();
    ASSERT_TRUE(run.RunUntil([&] { float a = run.ShootDir(); return a > 0.45f && a < 0.55f; }, 60 * 15)) << "the arrow swings";
    run.Tap();
    ASSERT_TRUE(run.RunUntil([&] { return run.State() == GameState::GAME__END__SUCCESS; }, 60 * 10)) << "won";
    run.Step(60);
    const testkit::Shot shot = run.Shot("end");
    const auto drawn = run.DrawnTexts();
    ExpectTextFits(run, shot, drawn, "EndUI/GAME__END__SUCCESS/Title", GOLD, 0.08f);
    ExpectTextFits(run, shot, drawn, "EndUI/Card/PinsLabel", White());
    ExpectTextFits(run, shot, drawn, "EndUI/TapToContinue", White());
    ExpectTextFits(run, shot, drawn, "EndUI/MenuButton/Caption", White());
    ExpectOnScreen(run, "EndUI/Card");
    ExpectOnScreen(run, "EndUI/MenuButton");
    ExpectApart(run, {"EndUI/GAME__END__SUCCESS/Title", "EndUI/Card", "EndUI/TapToContinue", "EndUI/MenuButton"});
    // A count longer than any level has still keeps inside the card: the label draws smaller.
    auto* pins = run.At("EndUI/Card/PinsLabel").GetComponent<engine::UILabel>();
    ASSERT_NE(pins, nullptr);
    pins->text = "1000/1000 pins knocked down, every one";
    const auto again = run.DrawnTexts();
    auto it = std::find_if(again.begin(), again.end(), [&](const engine::DrawnText& d) { return d.element.Get() == &pins->gameObject(); });
    ASSERT_NE(it, again.end());
    EXPECT_TRUE(Inside(it->box, engine::UILayout::ScreenRectOf(pins->gameObject()))) << "the long count in its label";
    EXPECT_LT(it->pixelSize, pins->fontSize * engine::UILayout::ScaleFactor(pins->gameObject())) << "drawn smaller";
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenLayouts, ::testing::ValuesIn(SHAPES),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
