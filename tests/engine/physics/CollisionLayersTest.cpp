// The project's layer table and matrices, and how bad project data is reported.
#include "engine/physics/CollisionLayers.h"
#include "engine/physics/ProjectPhysics.h"

#include "engine/core/Errors.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace engine {
namespace {

// Reads the game's real project file, so editing its layers or pairs can break this test. The
// expectations are rules the game relies on, not just samples of the format.
TEST(CollisionLayers, ProjectFileGivesTheGameItsLayersAndPairs) {
    DataProblems problems;
    auto l = CollisionLayers::LoadFile(SWARMBOWL_ASSETS_DIR "/project.json", problems);
    EXPECT_TRUE(problems.empty()) << FormatProblems(problems);
    int ball = l.NameToLayer("Ball"), pins = l.NameToLayer("Pins"), broken = l.NameToLayer("PinsBroken");
    int track = l.NameToLayer("Track"), trigger = l.NameToLayer("Trigger");
    // NameToLayer gives -1 for an unknown name. Stopping here keeps a missing layer from being
    // used as an index or as the shift count in the mask below.
    ASSERT_GE(ball, 0);
    ASSERT_GE(broken, 0);
    EXPECT_EQ(l.NameToLayer("Default"), 0);
    EXPECT_EQ(l.NameToLayer("ball"), -1) << "names are case-sensitive";
    EXPECT_TRUE(l.Collides(ball, pins));
    EXPECT_TRUE(l.Collides(ball, ball));
    EXPECT_FALSE(l.Collides(ball, track)) << "the ball's height is set by code";
    EXPECT_FALSE(l.Collides(ball, broken)) << "a knocked pin no longer costs a ball";
    EXPECT_TRUE(l.Collides(broken, track));
    EXPECT_TRUE(l.Collides(pins, track));
    EXPECT_TRUE(l.Triggers(ball, trigger));
    EXPECT_FALSE(l.Triggers(pins, trigger));
    // The unknown name adds no bit to the mask and is no error.
    EXPECT_EQ(l.GetMask({"Ball", "Track", "Nope"}), (1u << ball) | (1u << track));
    EXPECT_EQ(l.LayerToName(ball), "Ball");
    // Layer 3 has no name in the project file and 40 is past the 32 layers; both give an empty
    // name.
    EXPECT_EQ(l.LayerToName(3), "");
    EXPECT_EQ(l.LayerToName(40), "");
}

TEST(CollisionLayers, WithoutPairListsEverythingInteracts) {
    DataProblems problems;
    // The empty string holds the place of layer 1, so "A" is layer 2. There is no physics entry at
    // all, which leaves each pair interacting, even one with the unnamed layer 31.
    auto l = CollisionLayers::FromJson(nlohmann::json::parse(R"({"layers": ["Default", "", "A"]})"), "p.json", problems);
    EXPECT_TRUE(problems.empty());
    EXPECT_EQ(l.NameToLayer("A"), 2);
    EXPECT_TRUE(l.Collides(2, 31));
    EXPECT_TRUE(l.Triggers(0, 2));
}

TEST(CollisionLayers, StarPairsALayerWithEveryNamedLayer) {
    DataProblems problems;
    // With "A" as layer 1, the star gives the pairs 1-0, 1-1 and 1-2 and nothing else. The empty
    // trigger list differs from a missing one: it means that no pair triggers.
    auto l = CollisionLayers::FromJson(
        nlohmann::json::parse(R"({"layers": ["Default", "A", "B"], "physics": {"collide": [["A", "*"]], "trigger": []}})"),
        "p.json", problems);
    EXPECT_TRUE(problems.empty());
    EXPECT_TRUE(l.Collides(1, 0));
    EXPECT_TRUE(l.Collides(1, 1));
    EXPECT_TRUE(l.Collides(2, 1)) << "pairs go both ways";
    EXPECT_FALSE(l.Collides(2, 2));
    EXPECT_FALSE(l.Collides(1, 5)) << "unnamed layers are not in *";
    EXPECT_FALSE(l.Triggers(1, 1));
}

TEST(CollisionLayers, BadDataNamesFilePathAndExpectation) {
    struct Case {
        const char* json;
        const char* problem;
    } cases[] = {
        {R"([])", "p.json: expected an object"},
        {R"({"layers": "Default"})", "p.json: /layers: expected a list of at most 32 layer names"},
        {R"({"layers": ["Default", 3]})", "p.json: /layers/1: expected a layer name (\"\" for an unused layer)"},
        {R"({"layers": ["Default", "A", "A"]})", "p.json: /layers/2: \"A\" names two layers"},
        {R"({"layers": ["Default"], "physics": {"collide": [["Default", "Bal"]]}})",
         "p.json: /physics/collide/0/1: \"Bal\" is not a layer name"},
        {R"({"layers": ["Default"], "physics": {"trigger": [["Default"]]}})",
         "p.json: /physics/trigger/0: expected a pair [layer, layer], got a list"},
        {R"({"layers": ["Default"], "physics": {"colide": []}})", "p.json: /physics/colide: is not one of collide, trigger, solverIterations, gravity, swarmPairs"},
    };
    for (const auto& c : cases) {
        DataProblems problems;
        // Bad data is reported through the list, not thrown, so the returned layers can be ignored
        // here.
        CollisionLayers::FromJson(nlohmann::json::parse(c.json), "p.json", problems);
        // Must stop the test if it fails, because the next line reads the first entry.
        ASSERT_EQ(problems.size(), 1u) << c.json;
        EXPECT_EQ(problems[0].ToString(), c.problem);
    }
    // A bad pair is skipped; the good ones still count.
    DataProblems problems;
    // The pair with "X" is reported and dropped, while A-A still counts. Layers 0 and 1 do not
    // collide, because a list that is present switches off the pairs it leaves out, even when one
    // of its entries is bad.
    auto l = CollisionLayers::FromJson(
        nlohmann::json::parse(R"({"layers": ["Default", "A"], "physics": {"collide": [["A", "X"], ["A", "A"]]}})"),
        "p.json", problems);
    EXPECT_EQ(problems.size(), 1u);
    EXPECT_TRUE(l.Collides(1, 1));
    EXPECT_FALSE(l.Collides(0, 1));
    problems.clear();
    // A file that cannot be loaded also becomes one entry in the list.
    CollisionLayers::LoadFile("/nonexistent/project.json", problems);
    EXPECT_EQ(problems.size(), 1u);
    CollisionLayers defaults;
    // Layers run from 0 to 31. Setting a pair from code with a number outside them throws, unlike
    // bad data in a file.
    EXPECT_THROW(defaults.SetCollides(0, 32, true), ArgumentOutOfRange);
}

TEST(ProjectPhysics, ReadsTheWorldSettingsBesideTheLayers) {
    DataProblems problems;
    auto game = ProjectPhysics::LoadFile(SWARMBOWL_ASSETS_DIR "/project.json", problems);
    EXPECT_TRUE(problems.empty()) << FormatProblems(problems);
    EXPECT_EQ(game.settings.solverIterations, 10);
    EXPECT_EQ(game.settings.gravity, Vector3(0, -9.81f, 0));
    EXPECT_GE(game.layers.NameToLayer("PinsBroken"), 0);
    // The same list is used again without clearing, so the count of 2 below relies on the project
    // file having added nothing. Both bad values are reported in one pass, the iterations first.
    auto bad = ProjectPhysics::FromJson(
        nlohmann::json::parse(R"({"physics": {"solverIterations": 0, "gravity": [0, "down", 0]}})"), "p.json", problems);
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_EQ(problems[0].ToString(), "p.json: /physics/solverIterations: expected a whole number from 1 to 1000, got 0");
    EXPECT_EQ(problems[1].path, "/physics/gravity");
    EXPECT_EQ(bad.settings.solverIterations, 10) << "a bad value keeps the default";
}

TEST(ProjectPhysics, SwarmPairsNamesALayer) {
    DataProblems problems;
    auto on = ProjectPhysics::FromJson(
        nlohmann::json::parse(R"({"layers": ["Default", "Ball"], "physics": {"swarmPairs": "Ball"}})"), "p.json", problems);
    EXPECT_TRUE(problems.empty()) << FormatProblems(problems);
    EXPECT_EQ(on.settings.swarmLayer, 1);
    // Without the setting the layer is -1, which no real layer has.
    EXPECT_EQ(ProjectPhysics::FromJson(nlohmann::json::parse("{}"), "p.json", problems).settings.swarmLayer, -1);
    // The values are raw JSON text, so the first one keeps its quotes. That lets the same string
    // be pasted into the document and then matched at the end of the message: one is a name no
    // layer has, the other is not a string.
    for (const char* value : {R"("Balls")", "8"}) {
        problems.clear();
        auto bad = ProjectPhysics::FromJson(
            nlohmann::json::parse(std::string(R"({"layers": ["Default", "Ball"], "physics": {"swarmPairs": )") + value + "}}"),
            "p.json", problems);
        ASSERT_EQ(problems.size(), 1u) << value;
        EXPECT_EQ(problems[0].ToString(), std::string("p.json: /physics/swarmPairs: expected the name of a layer, got ") + value);
        EXPECT_EQ(bad.settings.swarmLayer, -1);
    }
}

} // namespace
} // namespace engine
