/*
 * Checks how levels get from data into the scene: a collection lists level templates, and the
 * manager picks one by index, checks that it can be played and clones it; it also places the
 * track's walls. Templates must be registered before anything that names them, so SetUp adds the
 * levels first and tests then build scenes on top. A wrong reference is caught while data is read,
 * but an empty or unset collection and an unplayable level are caught only at Load.
 */
#include "game/flow/LevelManager.h"

#include "engine/core/Errors.h"
#include "engine/data/TemplateLibrary.h"
#include "game/flow/LevelBuilder.h"
#include "game/swarm/Constants.h"
#include "tests/game/flow/FlowFixture.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace {

using flow_testing::FlowWorld;
using ::testing::HasSubstr;

// Five levels "L0".."L4" whose roots stand away from the origin, told apart by a marker piece,
// and collections over them. Their roots turn the track towards +x, so their finish is turned
// back onto it ("Ahead").
class LevelManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (int i = 0; i < 5; ++i) {
            const std::string n = std::to_string(i);
            // The roots are placed off the origin and turned so that Load can be seen to reset the
            // position yet keep the rotation. The 90 and -90 degree turns cancel out, which leaves
            // the finish 100 units along +z from the level's root.
            w.Template("L" + n, R"({"name": "Tpl)" + n + R"(", "position": [)" + n + R"(, 2, 30],
                "rotation": [0, 90, 0], "components": [{"type": "LevelBuilder"}],
                "children": [{"name": "PiecesRoot", "children": [{"name": "Piece)" + n + R"("}]},
                             {"name": "Ahead", "rotation": [0, -90, 0], "children": [)" +
                                      flow_testing::LEVEL_FINISH + "]}]}");
        }
        w.Template("Five", R"({"name": "Five", "components": [{"type": "LevelCollection",
            "levels": ["L0", "L1", "L2", "L3", "L4"]}]})");
        // Starts with L3 where "Five" starts with L0, so loading index 0 shows which collection
        // was used.
        w.Template("Two", R"({"name": "Two", "components": [{"type": "LevelCollection", "levels": ["L3", "L1"]}]})");
        w.Template("Empty", R"({"name": "Empty", "components": [{"type": "LevelCollection"}]})");
        // Has neither a LevelCollection nor a LevelBuilder, so it also serves as the wrong kind of
        // template in the reference tests.
        w.Template("Wall", R"({"name": "Wall", "components": [{"type": "MeshFilter", "mesh": "Cube"}]})");
    }

    // A gameplay scene with one manager; `fields` are extra JSON fields of the manager.
    LevelManager& Manager(const std::string& fields) {
        // A key may appear once per object: fields that name their own wall replace the default one.
        std::string all = fields.find("\"wallPrefab\"") == std::string::npos ? R"("wallPrefab": "Wall")" : "";
        // The comma goes in only when the default wall is already there; otherwise the JSON would
        // hold an empty field.
        if (!fields.empty()) all += (all.empty() ? "" : ", ") + fields;
        scene = &w.Load(R"({"name": "Levels", "components": [{"type": "LevelManager", )" + all + "}]}");
        return *w.Find(*scene, "Levels").GetComponent<LevelManager>();
    }

    // Which template a loaded level was cloned from, by its marker piece; -1 when none.
    static int TemplateOf(engine::GameObject& level) {
        engine::Transform* pieces = level.transform().Find("PiecesRoot");
        for (int i = 0; pieces && i < 5; ++i)
            if (pieces->Find("Piece" + std::to_string(i))) return i;
        return -1;
    }

    FlowWorld w;
    engine::Scene* scene = nullptr;
};

TEST_F(LevelManagerTest, LoadWrapsAnyIndexOntoTheCollectionWhateverWrapSays) {
    // The declared fields read from data and change nothing.
    LevelManager& manager = Manager(R"("levels": "Five", "testLevels": "Two", "useTestCollection": false,
        "loadLevelOnStart": true, "levelIndexToLoad": 3)");
    EXPECT_TRUE(manager.loadLevelOnStart);
    EXPECT_EQ(manager.levelIndexToLoad, 3);
    // Negative indices count back from the end: -1 gives 4 and so does -6, where C++'s own % would
    // give -1. The extremes follow the same rule: 2147483647 is 2 above a multiple of 5, and the
    // smallest int has remainder -3, which becomes 2.
    const struct { int index; int expected; } cases[] = {
        {0, 0}, {4, 4}, {5, 0}, {12, 2}, {-1, 4}, {-5, 0}, {-6, 4}, {2147483647, 2}, {-2147483647 - 1, 2},
    };
    for (const auto& c : cases) {
        for (bool wrap : {false, true}) {
            SCOPED_TRACE("Load(" + std::to_string(c.index) + ", " + (wrap ? "true" : "false") + ")");
            engine::GameObject& level = manager.Load(c.index, wrap);
            EXPECT_EQ(TemplateOf(level), c.expected);
            // Named "Level", a root of the manager's own scene, at the origin; the template's
            // rotation is kept.
            EXPECT_EQ(level.name(), "Level");
            EXPECT_EQ(&level.scene(), scene);
            EXPECT_EQ(level.transform().parent(), nullptr);
            EXPECT_EQ(level.transform().position(), engine::Vector3(0, 0, 0));
            EXPECT_NEAR(level.transform().forward().x, 1, 1e-5);
            // Removed at once, so that the eighteen loads do not leave a pile of objects named
            // "Level" in the scene.
            engine::DestroyImmediate(level);
        }
    }
}

TEST_F(LevelManagerTest, TheTestFlagPicksTheCollection) {
    // A fresh manager plays the test collection until the scene says otherwise.
    EXPECT_TRUE(LevelManager().useTestCollection);
    // With "Two" as the test collection, indices 0, 1 and 2 give L3, L1 and, wrapped over two
    // entries, L3 again.
    const struct { const char* fields; std::vector<int> expected; } cases[] = {
        {R"("levels": "Five", "testLevels": "Two")", {3, 1, 3}},
        {R"("levels": "Five", "testLevels": "Two", "useTestCollection": true)", {3, 1, 3}},
        {R"("levels": "Five", "testLevels": "Two", "useTestCollection": false)", {0, 1, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fields);
        LevelManager& manager = Manager(c.fields);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(TemplateOf(manager.Load(i, false)), c.expected[i]) << i;
    }
}

TEST_F(LevelManagerTest, AnEmptyOrMissingCollectionClonesNothing) {
    LevelManager& empty = Manager(R"("testLevels": "Empty")");
    const std::size_t objects = scene->objectCount();
    EXPECT_THROW(empty.Load(0, false), engine::ArgumentOutOfRange);
    // Wrapping cannot rescue an empty collection: a remainder by length 0 is undefined, so the
    // length has to be checked before the index is wrapped and before anything is cloned.
    EXPECT_THROW(empty.Load(3, true), engine::ArgumentOutOfRange);
    EXPECT_EQ(scene->objectCount(), objects);

    // Only `levels` is set while the test collection is in use: a scene data mistake, said plainly.
    LevelManager& unset = Manager(R"("levels": "Five")");
    try {
        unset.Load(0, false);
        FAIL() << "no error";
    } catch (const engine::InvalidOperation& e) {
        EXPECT_THAT(e.what(), HasSubstr("no testLevels collection"));
    }
}

TEST_F(LevelManagerTest, ALevelTheGameCannotPlayIsNotClonedAndStopsTheGame) {
    // Without a finish: the check --validate makes, made again by the loader.
    w.Template("Endless", R"({"name": "Endless", "components": [{"type": "LevelBuilder"}], "children": [
        {"name": "GiantBallSpot", "position": [0, 4, 112], "components": [{"type": "GiantBallPosition"}]}]})");
    // The collection itself is valid, since "Endless" does carry a LevelBuilder; the missing
    // finish comes to light only when index 1 is loaded.
    w.Template("Broken", R"({"name": "Broken", "components": [{"type": "LevelCollection", "levels": ["L0", "Endless"]}]})");
    LevelManager& manager = Manager(R"("testLevels": "Broken")");
    const std::size_t objects = scene->objectCount();
    try {
        manager.Load(1, false);
        FAIL() << "no error";
    } catch (const engine::EngineError& e) {
        EXPECT_EQ(std::string(e.what()), "Level template \"Endless\" cannot be played:\n"
                                         "Endless: the level has no finish (a FinishTrigger): it could never end");
    }
    EXPECT_EQ(scene->objectCount(), objects);
    // Besides throwing, the failed load leaves the engine asked to quit, with exit code 2.
    EXPECT_TRUE(w.engine().quitRequested());
    EXPECT_EQ(w.engine().exitCode(), 2);
}

TEST_F(LevelManagerTest, SpawnWallsPlacesTheRightWallFirstThenTheLeft) {
    LevelManager& manager = Manager(R"("levels": "Five")");
    const std::size_t roots = scene->roots().size();
    manager.SpawnWalls(100);
    ASSERT_EQ(scene->roots().size(), roots + 2);
    const float half = Constants::TRACK_HALF_WIDTH;
    // Each wall sits half the length ahead, 100 / 2 = 50, and is stretched to the full 100 along
    // z, so a centred mesh one unit long covers the track from 0 to 100.
    const engine::Vector3 expected[] = {{half, 0, 50}, {-half, 0, 50}};
    for (int i = 0; i < 2; ++i) {
        engine::Transform& wall = *scene->roots()[roots + i];
        EXPECT_EQ(wall.gameObject().name(), "Wall");
        EXPECT_EQ(wall.position(), expected[i]) << i;
        EXPECT_EQ(wall.localScale(), engine::Vector3(1, 1, 100)) << i;
    }
    EXPECT_EQ(half, 10);

    // Naming "wallPrefab" keeps the helper from adding its default, so this manager has no wall to
    // clone.
    LevelManager& bare = Manager(R"("wallPrefab": null)");
    EXPECT_THROW(bare.SpawnWalls(100), engine::InvalidOperation);
}

TEST_F(LevelManagerTest, LevelLengthIsTwentyFivePerPiecePlusTwenty) {
    w.Template("Piece", R"({"name": "Piece"})");
    // Pieces are counted by entry, even when they repeat one template: 4 * 25 + 20 = 120. The
    // finish piece is set in each case and adds no 25 of its own, so an empty list gives 20.
    const struct { const char* pieces; float length; } cases[] = {
        {"[]", 20}, {R"(["Piece"])", 45}, {R"(["Piece", "Piece", "Piece", "Piece"])", 120},
    };
    for (const auto& c : cases) {
        engine::Scene& s = w.Load(std::string(R"({"name": "Root", "components": [{"type": "LevelBuilder",
            "finishPiecePrefab": "Piece", "piecesPrefabs": )") + c.pieces + "}]}");
        EXPECT_EQ(w.Find(s, "Root").GetComponent<LevelBuilder>()->GetLevelLength(), c.length) << c.pieces;
    }
    EXPECT_EQ(LevelBuilder::DEFAULT_TRACK_PIECE_LEN, 25);
    EXPECT_STREQ(LevelBuilder::ROOT_NAME, "PiecesRoot");
    EXPECT_STREQ(LevelManager::LAST_LOADED_LEVEL_INDEX_KEY, "last-loaded-level-index");
}

TEST_F(LevelManagerTest, TheCollectionIndexerDoesNotWrap) {
    // Read straight from the template, with no scene or clone. Indices such as -1 and 12, which
    // Load wraps, are refused here.
    const LevelCollection& five = *w.engine().templates().Get("Five")->GetComponent<LevelCollection>();
    EXPECT_EQ(five.Length(), 5);
    EXPECT_EQ(five[4].name, "L4");
    for (int bad : {-1, 5, 12}) EXPECT_THROW(five[bad], engine::ArgumentOutOfRange) << bad;
    const LevelCollection& empty = *w.engine().templates().Get("Empty")->GetComponent<LevelCollection>();
    EXPECT_EQ(empty.Length(), 0);
    EXPECT_THROW(empty[0], engine::ArgumentOutOfRange);
}

TEST_F(LevelManagerTest, BadReferencesAreDataProblemsAtTheirPath) {
    // A scene that names something other than a collection.
    const struct { const char* fields; const char* message; } scenes[] = {
        {R"("levels": "Nothing")", "/objects/2/components/0/levels: template \"Nothing\" cannot be used"},
        {R"("testLevels": "Wall")", "/objects/2/components/0/testLevels: template \"Wall\" has no LevelCollection on its root"},
        {R"("levels": 3)", "/objects/2/components/0/levels: expected a template name, got 3"},
    };
    // The bus and the state manager are objects 0 and 1 of the loaded scene, so "Levels" is object
    // 2 in the paths. The problem is raised while the scene loads, before any level is asked for.
    for (const auto& c : scenes) {
        try {
            Manager(c.fields);
            ADD_FAILURE() << "no problem for " << c.fields;
        } catch (const engine::EngineError& e) {
            EXPECT_THAT(e.what(), HasSubstr(c.message));
        }
    }
    // A collection that lists something other than a level.
    engine::DataProblems problems;
    // Added directly instead of through w.Template, which would fail the test on a data problem;
    // here the problem is the expected result.
    w.engine().templates().AddFromText("Mixed", R"({"name": "Mixed", "components": [{"type": "LevelCollection",
        "levels": ["L0", "Wall"]}]})", &problems);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].ToString(), "Mixed: /components/0/levels/1: template \"Wall\" has no LevelBuilder on its root");
}

} // namespace
