/*
 * Builds level select screens of different sizes and checks the pages and buttons that the
 * controller puts under the "Book" grid. A test calls World first, which replaces the engine and
 * registers the templates, then stores any progress, and calls Show last, because the buttons have
 * to reflect what is stored when the screen is built. The pages and buttons are read only after
 * the first frame, which Show runs itself.
 */
#include "game/flow/LevelSelectController.h"

#include "engine/ui/Widgets.h"
#include "framework/persistence/Persist.h"
#include "game/flow/LevelSelectButton.h"
#include "tests/game/flow/FlowFixture.h"

#include <optional>
#include <string>
#include <vector>

namespace {

using flow_testing::FlowWorld;
using Orvane::Persistence::Persist;

// A level select screen over a collection of `levels` copies of one level.
class LevelSelectTest : public ::testing::Test {
protected:
    FlowWorld& World(int levels) {
        w.reset();  // one engine at a time
        w.emplace();
        w->AddPrefs();
        // References are checked when a template is added, so "L" has to exist before the
        // collection that lists it.
        w->Template("L", R"({"name": "L", "components": [{"type": "LevelBuilder"}]})");
        std::string list;
        for (int i = 0; i < levels; ++i) list += std::string(i ? ", " : "") + "\"L\"";
        w->Template("Levels", R"({"name": "Levels", "components": [{"type": "LevelCollection", "levels": [)" + list + "]}]}");
        // The scale of 2 here and of 3 on the button let the tests see that both are set back to 1
        // in the book.
        w->Template("Page", R"({"name": "Page", "scale": [2, 2, 2],
            "components": [{"type": "UIGrid", "cellWidth": 10, "maxPerLine": 5}]})");
        w->Template("LevelButton", R"({"name": "LevelButton", "scale": [3, 3, 3], "components": [{"type": "UIButton"},
            {"type": "LevelSelectButton", "numberLabel": "Label", "wonMark": "Won"}],
            "children": [{"name": "Label", "components": [{"type": "UILabel"}]}, {"name": "Won", "active": false}]})");
        return *w;
    }
    // Loads the screen (after the test has stored its progress) and runs its first frame.
    engine::Scene& Show(const std::string& fields = "", bool withBook = true) {
        engine::Scene& s = w->Load(std::string(flow_testing::SCREEN_OBJECTS) +
                                   (withBook ? R"(, {"name": "Book", "components": [{"type": "UIGrid"}]})" : "") +
                                   R"(, {"name": "Select", "components": [{"type": "LevelSelectController",
                                       "levelButtonPrefab": "LevelButton", "pagePrefab": "Page", "levels": "Levels")" +
                                   (fields.empty() ? "" : ", " + fields) + "}]}",
                               "LEVEL_SELECT");
        w->Step();
        return s;
    }
    // The number of buttons on each page of the book.
    std::vector<int> PageSizes(engine::Scene& s) {
        std::vector<int> sizes;
        for (engine::Transform* page : w->Find(s, "Book").transform().children()) {
            EXPECT_EQ(page->gameObject().name(), "Page");
            EXPECT_EQ(page->localScale(), engine::Vector3(1));
            sizes.push_back(page->childCount());
        }
        return sizes;
    }

    std::optional<FlowWorld> w;
};

TEST_F(LevelSelectTest, TheBookHoldsPagesOfLevelsPerPageButtons) {
    EXPECT_EQ(LevelSelectController().levelsPerPage, 20);
    // Full pages come first and the last one holds the rest: 20 levels at 7 a page give 7, 7 and
    // 6. An exact fit adds no empty page, and no levels give no page at all.
    const struct { int levels; const char* fields; std::vector<int> pages; } cases[] = {
        {45, "", {20, 20, 5}},
        {20, "", {20}},
        {21, "", {20, 1}},
        {0, "", {}},
        {20, R"("levelsPerPage": 7)", {7, 7, 6}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.levels) + " levels " + c.fields);
        World(c.levels);
        engine::Scene& s = Show(c.fields);
        EXPECT_EQ(PageSizes(s), c.pages);
        // Half a second of frames lets the mask fade out, which is expected for the empty book as
        // well.
        w->Step(8);
        EXPECT_EQ(w->MaskAlpha(), 0) << "the screen is uncovered";
    }
}

TEST_F(LevelSelectTest, ButtonsShowTheirLevelNumberAndWhetherItWasWon) {
    World(25);
    // Won 1 and 3 (counted from 0), lost 2, won 3 again, exited 4.
    for (auto [level, end] : std::vector<std::pair<int, void (*)(const Orvane::Persistence::LevelValues&)>>{
             {1, &Persist::WinLevel}, {2, &Persist::LoseLevel}, {3, &Persist::WinLevel},
             {3, &Persist::WinLevel}, {4, &Persist::ExitLevel}}) {
        // The end call takes no level index; it closes the level that StartLevel opened, so the
        // two must stay paired.
        Persist::StartLevel(level);
        end({});
    }
    engine::Scene& s = Show(R"("levelsPerPage": 10)");
    // Runs on across the pages: with 10 to a page, button 10 is the first on the second page and
    // shows 11.
    int index = 0;
    for (engine::Transform* page : w->Find(s, "Book").transform().children()) {
        for (engine::Transform* t : page->children()) {
            SCOPED_TRACE("button " + std::to_string(index));
            const auto& button = *t->gameObject().GetComponent<LevelSelectButton>();
            // Level 2 was lost and level 0 not played, yet both lie below the highest win, 3. They
            // must stay unmarked, so the mark cannot be worked out from the highest finished
            // level.
            const bool won = index == 1 || index == 3;
            EXPECT_EQ(button.LevelIndex(), index);
            EXPECT_EQ(button.Won(), won);
            EXPECT_EQ(t->Find("Label")->GetComponent<engine::UILabel>()->text, std::to_string(index + 1));
            EXPECT_EQ(t->Find("Won")->gameObject().activeSelf(), won);
            EXPECT_EQ(t->localScale(), engine::Vector3(1));
            ++index;
        }
    }
    // Without this count the loops above would also pass with buttons missing.
    EXPECT_EQ(index, 25);
}

TEST_F(LevelSelectTest, WithoutABookNothingIsBuiltAndTheErrorSaysWhy) {
    World(5);
    Show("", false);
    EXPECT_TRUE(w->log.Contains("no active object named \"Book\"", engine::LogLevel::Error));
    // Not even an empty page may be left behind in the scene.
    EXPECT_EQ(w->engine().sceneManager().FindObjectByName("Page"), nullptr);
}

} // namespace
