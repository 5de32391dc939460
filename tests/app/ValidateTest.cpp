// --validate also finds the pictures a data file names and cannot load and the levels the game
// could not play to their end, with their JSON paths, and refuses files nested too deep for any
// reader, whatever their depth.
#include "app/Registration.h"
#include "app/Validate.h"
#include "engine/data/SceneReader.h"
#include "engine/render/Picture.h"
#include "game/flow/LevelRules.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

TEST(Validate, PicturesThatAreMissingOrDamagedAreProblemsWithTheirPaths) {
    app::RegisterAllTypes();
    const auto dir = std::filesystem::path(SWARMBOWL_BINARY_DIR) / "validate_pictures_data";
    // A failed ASSERT below returns before the folder is removed at the end, so each run first
    // clears what an earlier one may have left.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "scenes");
    std::filesystem::create_directories(dir / "textures");
    // A real picture of one white pixel. The object \"Good\" uses it, which shows that a sprite
    // that loads adds no problem to the three expected ones.
    engine::Picture dot;
    dot.width = dot.height = 1;
    dot.rgba = {255, 255, 255, 255};
    engine::WritePng((dir / "textures" / "dot.png").string(), dot);
    std::ofstream(dir / "textures" / "bad.png") << "garbage";
    std::ofstream(dir / "scenes" / "Pictures.json") << R"({"objects": [
      {"name": "Card", "components": [{"type": "MeshFilter", "mesh": "Quad"},
        {"type": "MeshRenderer", "material": {"texture": "textures/none.png"}}]},
      {"name": "Screen", "components": [{"type": "Canvas"}], "children": [
        {"name": "Good", "components": [{"type": "Image", "sprite": "textures/dot.png"}]},
        {"name": "Bad", "components": [{"type": "Image", "sprite": "textures/bad.png"}]}]},
      {"name": "Panel", "components": [{"type": "UIRoot"}, {"type": "UIPanel"}], "children": [
        {"name": "Far", "components": [{"type": "UI2DSprite", "texture": "/etc/passwd"}]}]}]})";
    // Without a second argument the whole folder is checked.
    auto problems = app::ValidateData(dir);
    // An ASSERT, since the lines below index the first three entries. They are expected in
    // document order.
    ASSERT_EQ(problems.size(), 3u) << engine::FormatProblems(problems);
    // The path counts from 0: component 0 of the card is its MeshFilter, component 1 the
    // MeshRenderer whose material names the missing texture.
    EXPECT_EQ(problems[0].path, "/objects/0/components/1/material/texture");
    EXPECT_NE(problems[0].message.find("textures/none.png: the image file does not exist"), std::string::npos);
    EXPECT_EQ(problems[1].path, "/objects/1/children/1/components/0/sprite");
    EXPECT_NE(problems[1].message.find("textures/bad.png: not a readable PNG image"), std::string::npos);
    // An absolute path is refused for its form: the message says where a texture may be, not
    // whether the file exists or can be read.
    EXPECT_EQ(problems[2].path, "/objects/2/children/0/components/0/texture");
    EXPECT_NE(problems[2].message.find("a texture is named by a path inside the data folder"), std::string::npos);
    std::filesystem::remove_all(dir);
}

TEST(Validate, TheCommandSaysHowManyFilesItCheckedWhenAllIsWellAndOnlyTheProblemsOtherwise) {
    const auto dir = std::filesystem::path(SWARMBOWL_BINARY_DIR) / "validate_command_data";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "scenes");
    std::ofstream(dir / "scenes" / "A.json") << R"({"objects": [{"name": "A"}]})";
    std::ofstream(dir / "scenes" / "B.json") << R"({"objects": [{"name": "B"}]})";
    app::Options options;
    options.dataDir = dir.string();
    struct Case {
        std::string path;  // --validate PATH; empty: every file
        int code;
        std::string out;
    };
    // The cases also fix the wording: \"2 data files\" but \"1 data file\", and for a missing path
    // exit code 2 with no summary line.
    const Case cases[] = {
        {"", 0, "swarmbowl: 2 data files checked, no problems\n"},
        {(dir / "scenes" / "A.json").string(), 0, "swarmbowl: 1 data file checked, no problems\n"},
        {(dir / "scenes" / "None.json").string(), 2, (dir / "scenes" / "None.json").string() + ": no such file\n"},
    };
    for (const Case& c : cases) {
        options.validatePath = c.path;
        // A new stream for each case, as the comparison below is with the whole output.
        std::ostringstream out;
        EXPECT_EQ(app::ValidateCommand(options, out), c.code) << c.path;
        EXPECT_EQ(out.str(), c.out);
    }
    std::filesystem::remove_all(dir);
}

namespace {

using nlohmann::json;

// A data folder with the shipped project settings and templates, for level files to be checked
// one at a time against them.
class ValidateLevelRules : public ::testing::Test {
protected:
    // Runs before each test of the fixture and starts from an empty folder. Only the settings and
    // templates are copied; a test writes the level, scene or collection files it wants checked.
    void SetUp() override {
        app::RegisterAllTypes();
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "levels");
        std::filesystem::create_directories(dir / "scenes");
        std::filesystem::copy(assets / "project.json", dir / "project.json");
        std::filesystem::copy(assets / "prefabs", dir / "prefabs", std::filesystem::copy_options::recursive);
    }
    // Runs even when an ASSERT has ended the test body early, so the folder goes in that case too.
    void TearDown() override { std::filesystem::remove_all(dir); }

    // Parses the file anew on each call, so a caller may edit the document it gets without
    // changing the next one's.
    static json Shipped(const std::string& level) {
        std::ifstream in(std::filesystem::path(SWARMBOWL_ASSETS_DIR) / "levels" / (level + ".json"));
        return json::parse(in);
    }
    // The problem lines --validate prints for `doc` written as levels/NAME.json (or scenes/).
    std::vector<std::string> Lines(const json& doc, const std::string& name, const char* folder = "levels") {
        // The stream is a temporary that closes at the end of its statement, so the file is
        // complete on disk before ValidateData reads it.
        const auto file = dir / folder / (name + ".json");
        std::ofstream(file) << doc.dump();
        std::vector<std::string> lines;
        // Passing the file limits the check to it, while `dir` still supplies the settings and
        // templates. Any other file a test has put into the folder adds no lines.
        for (const auto& p : app::ValidateData(dir, file)) lines.push_back(p.ToString());
        return lines;
    }
    // The start of an expected line. It goes through DisplayPath because the printed problems show
    // their file in that form.
    std::string Shown(const std::string& name, const char* folder = "levels") const {
        return engine::DisplayPath(dir / folder / (name + ".json")) + ": ";
    }

    const std::filesystem::path assets = SWARMBOWL_ASSETS_DIR;
    // One folder per test: ctest runs them side by side.
    const std::filesystem::path dir = std::filesystem::path(SWARMBOWL_BINARY_DIR) /
                                      (std::string("validate_level_rules_") +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
};

// Paths into the shipped Level01 and Level06 (written by scripts/trackgen/levels.py).
const json::json_pointer GATE_L("/children/0/children/3/children/7/children/0/components/1");  // Level01, ADD 5
// Component 0 here is the trigger collider and component 1 the FinishTrigger. The edits below rely
// on that order, and erasing component 0 moves the FinishTrigger to index 0, which is the path its
// problem then carries.
const json::json_pointer FINISH_LINE("/children/1/children/1");                                // both levels
// It holds one component already, so a FinishTrigger pushed onto it becomes /components/1.
const json::json_pointer BALL_SPOT("/children/1/children/2");
// A jump lands its flight length past this spot. Speed is in jumps a second, so 0.05 means 20 s in
// the air; the 380 units flown end at 178 + 380 = 558, beyond Level06's finish at 500.
const json::json_pointer TRAMPOLINE("/children/0/children/7/children/6/components/1");  // Level06, at z 178

TEST_F(ValidateLevelRules, EachFaultOfALevelIsOneLineWithItsPathAndRule) {
    const std::string gate = GATE_L.to_string();
    const std::string jump = TRAMPOLINE.to_string();
    // One edit to a shipped level and the lines it must cause. An empty `expected` means the
    // edited level still passes, as with MULTIPLY 0 and DIVIDE 1, the lowest values those
    // operations accept.
    struct Case {
        const char* what;
        const char* level;
        std::function<void(json&)> edit;
        std::vector<std::string> expected;  // after "FILE: "
    };
    // The returned edit captures both arguments by value, so it can run after gateOf has returned.
    // `op` is copied as a pointer only, which is enough for the string literals passed here.
    auto gateOf = [](const char* op, int value) {
        return [op, value](json& d) {
            d[GATE_L]["operation"] = op;
            d[GATE_L]["operationValue"] = value;
        };
    };
    // The first case changes nothing. It shows that Level01 passes as shipped, so the lines of the
    // later Level01 cases come from their edits.
    const Case cases[] = {
        {"the shipped level", "Level01", [](json&) {}, {}},
        {"ADD 0", "Level01", gateOf("ADD", 0),
         {gate + "/operationValue: ADD needs a value of 1 or more, got 0: adding 0 or less fails at every ball"}},
        {"SUBTRACT 0", "Level01", gateOf("SUBTRACT", 0),
         {gate + "/operationValue: SUBTRACT needs a value of 1 or more, got 0: 0 takes nothing away, and less would add"}},
        {"MULTIPLY 0 empties the swarm: a trap, not a fault", "Level01", gateOf("MULTIPLY", 0), {}},
        {"MULTIPLY -1", "Level01", gateOf("MULTIPLY", -1),
         {gate + "/operationValue: MULTIPLY needs a value of 0 or more, got -1: a negative count fails at every ball"}},
        {"DIVIDE 0", "Level01", gateOf("DIVIDE", 0),
         {gate + "/operationValue: DIVIDE needs a value of 1 or more, got 0: dividing by 0 or less fails at every ball"}},
        {"DIVIDE 1", "Level01", gateOf("DIVIDE", 1), {}},
        {"no finish", "Level01", [](json& d) { d[FINISH_LINE]["components"].erase(1); },
         {"the level has no finish (a FinishTrigger): it could never end"}},
        {"two finishes", "Level01",
         [](json& d) { d[BALL_SPOT]["components"].push_back({{"type", "FinishTrigger"}}); },
         {"/children/1/children/2/components/1: a second finish: a level has exactly one (the first is at "
          "/children/1/children/1/components/1)"}},
        {"an inactive finish", "Level01", [](json& d) { d["/children/1"_json_pointer]["active"] = false; },
         {"/children/1/children/1: the swarm cannot reach the finish: its object, or one above it, is inactive"}},
        {"a finish that never fires", "Level01", [](json& d) { d[FINISH_LINE]["components"][1]["maxActivations"] = 0; },
         {"/children/1/children/1/components/1/maxActivations: the swarm cannot reach the finish: with maxActivations 0 "
          "it never fires"}},
        {"a finish without its trigger", "Level01", [](json& d) { d[FINISH_LINE]["components"].erase(0); },
         {"/children/1/children/1/components/0: the swarm cannot reach the finish: its object has no trigger collider for "
          "the balls to enter"}},
        {"a finish over the balls' heads", "Level01", [](json& d) { d[FINISH_LINE]["position"] = {0, 10, 0.5}; },
         {"/children/1/children/1/position: the swarm cannot reach the finish: its trigger spans x -10 to 10, y 10 to 14, "
          "z 400 to 401, and a ball rolls at y 0.5 between x -10 and 10, from z 0 to 2000"}},
        {"a finish at the end of float", "Level01", [](json& d) { d[FINISH_LINE]["position"] = {0, 0, 3.4e38}; },
         {"/children/1/children/1/position: \"FinishLine\" stands at (0, 0, 3.4e+38), beyond the 2000 units from the start "
          "that a level may reach"}},
        {"no giant ball", "Level01", [](json& d) { d["/children/1/children"_json_pointer].erase(2); },
         {"the level has no GiantBallPosition: the finish would have nowhere to form the giant ball"}},
        {"a negative jump speed", "Level06", [](json& d) { d[TRAMPOLINE]["jumpSpeed"] = -1; },
         {jump + "/jumpSpeed: expected a jump speed above 0 (jumps a second), got -1: the balls would never land"}},
        {"a jump of zero height", "Level06", [](json& d) { d[TRAMPOLINE]["jumpHeight"] = 0; },
         {jump + "/jumpHeight: expected a jump height above 0 and at most 20, got 0"}},
        {"a jump to the end of float", "Level06", [](json& d) { d[TRAMPOLINE]["jumpHeight"] = 3.4e38; },
         {jump + "/jumpHeight: expected a jump height above 0 and at most 20, got 3.4e+38"}},
        {"a jump over the finish", "Level06", [](json& d) { d[TRAMPOLINE]["jumpSpeed"] = 0.05; },
         {jump + "/jumpSpeed: a jump of speed 0.05 flies 380 units and lands at z 558, past the finish at z 500: the balls "
                 "would fly over it"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        json doc = Shipped(c.level);
        c.edit(doc);
        std::vector<std::string> expected;
        for (const auto& line : c.expected) expected.push_back(Shown(c.level) + line);
        // Comparing the full lists also catches a second line about the same fault, not just a
        // missing or reworded one.
        EXPECT_EQ(Lines(doc, c.level), expected);
    }
}

TEST_F(ValidateLevelRules, ALevelOrASceneBeyondItsObjectLimitIsRefused) {
    // Level01 holds 261 objects; empty ones under a root of their own fill it to the limit and past it.
    auto filled = [](int objects) {
        // Level01's 261 objects and the root \"Crowd\" make 262, and the loop adds the rest: for
        // 1000 objects it adds 738. If the shipped level gains or loses objects, the 262 has to
        // change with it, or both checks below miss the limit.
        json doc = Shipped("Level01");
        json crowd = {{"name", "Crowd"}, {"children", json::array()}};
        for (int i = 0; i < objects - 262; ++i) crowd["children"].push_back({{"name", "O"}});
        doc["children"].push_back(crowd);
        return doc;
    };
    const int most = LevelRules::MAX_LEVEL_OBJECTS;
    EXPECT_EQ(Lines(filled(most), "Level01"), std::vector<std::string>{});
    // One object past the limit is refused. The line has no JSON path, as the fault belongs to the
    // level as a whole, while the scene's line further down points at /objects.
    EXPECT_EQ(Lines(filled(most + 1), "Level01"),
              std::vector<std::string>{Shown("Level01") + "the level holds " + std::to_string(most + 1) +
                                       " objects; a level holds at most " + std::to_string(most)});

    // A scene needs no root for its objects, so here the loop count is the object count.
    auto scene = [](int objects) {
        json doc = {{"objects", json::array()}};
        for (int i = 0; i < objects; ++i) doc["objects"].push_back({{"name", "O"}});
        return doc;
    };
    const int sceneMost = LevelRules::MAX_SCENE_OBJECTS;
    EXPECT_EQ(Lines(scene(sceneMost), "Crowd", "scenes"), std::vector<std::string>{});
    EXPECT_EQ(Lines(scene(sceneMost + 1), "Crowd", "scenes"),
              std::vector<std::string>{Shown("Crowd", "scenes") + "/objects: the scene holds " + std::to_string(sceneMost + 1) +
                                       " objects; a scene holds at most " + std::to_string(sceneMost)});
}

TEST_F(ValidateLevelRules, ACollectionListsAtLeastOneLevelAndNoEmptyEntry) {
    // The collection's entry then names a level that exists, so the only faults left are those of
    // the list itself.
    std::ofstream(dir / "levels" / "Level01.json") << Shipped("Level01").dump();
    // In nlohmann's initializer lists, a list made up of name and value pairs becomes an object
    // and other lists become arrays. The extra braces around the component therefore make
    // \"components\" an array with one object in it.
    auto collection = [](json levels) {
        return json{{"name", "Levels"}, {"components", {{{"type", "LevelCollection"}, {"levels", levels}}}}};
    };
    EXPECT_EQ(Lines(collection({"Level01"}), "Levels"), std::vector<std::string>{});
    // json::array() is needed for an empty list, as plain {} would give null.
    EXPECT_EQ(Lines(collection(json::array()), "Levels"),
              std::vector<std::string>{Shown("Levels") +
                                       "/components/0/levels: the collection lists no level: the game would have nothing to play"});
    // The null stands at index 1, and the path names that entry rather than the whole list.
    EXPECT_EQ(Lines(collection({"Level01", nullptr}), "Levels"),
              std::vector<std::string>{Shown("Levels") + "/components/0/levels/1: an empty entry: each entry names a level"});
}

} // namespace

namespace {

// Zero or fewer times gives an empty text. DeepForms counts on that: nested(1, leaf) is the leaf
// alone, and a field 1 object deep gets no /children/0 in its path.
std::string Repeat(std::string_view text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += text;
    return out;
}

// One way to nest a data file deeply, as a scene, a template or a level holds it.
struct DeepForm {
    // Used with `depth` in the trace, to tell which form failed.
    const char* name;
    int depth;                                    // nesting asked for
    std::map<std::string, std::string> files;     // by path inside the data folder
    // When this is 0, the fields for the first problem are not compared.
    std::size_t problems;                         // how many --validate reports
    std::string file, path, message;              // the first of them (a message's beginning)
};

// The deep forms in `folder`: nested lists, nested objects in a field, nested children and
// templates naming templates, at a harmless depth, just past a bound and far past it.
std::vector<DeepForm> DeepForms(const std::string& folder) {
    const bool scene = folder == "scenes";
    // An object sits at depth 3 of a scene ({"objects": [OBJECT]}), at depth 1 of a template.
    const int at = scene ? 3 : 1;
    // A template's file is the object itself, so its paths begin at the root with nothing in
    // front.
    const std::string object = scene ? "/objects/0" : "";
    const std::string deep = folder + "/Deep.json";
    auto wrap = [&](const std::string& o) { return scene ? R"({"objects": [)" + o + "]}" : o; };
    const std::string tooDeep = "lists and objects nested deeper than 256 levels";
    std::vector<DeepForm> forms;
    // 10 levels stay within the bound, so the reader gets as far as the wrong type. The other two
    // depths are refused at the first level past 256. In a scene the object is at depth 3, its
    // children list at 4, and 253 more steps of /0 reach 257.
    for (int n : {10, 1000, 30000}) {
        forms.push_back({"lists", n, {{deep, wrap(R"({"name": "d", "children": )" + Repeat("[", n) + Repeat("]", n) + "}")}}, 1,
                         deep, n < 256 ? object + "/children/0" : object + "/children" + Repeat("/0", 256 - at),
                         n < 256 ? "expected an object, got a list" : tooDeep});
        // The sprite's value lies three levels below its object, at depth 6 in a scene, so 251
        // steps of /a reach 257. The test n < 256 only parts 10 from 1000 and 30000; it is not the
        // exact bound, which depends on `at`.
        forms.push_back({"objects", n,
                         {{deep, wrap(R"({"name": "d", "components": [{"type": "Image", "sprite": )" + Repeat(R"({"a": )", n) +
                                      "1" + Repeat("}", n) + "}]}")}},
                         1, deep,
                         object + "/components/0/sprite" + (n < 256 ? "" : Repeat("/a", 254 - at)),
                         n < 256 ? "expected a text, got an object" : tooDeep});
    }
    // Objects nested n deep, each the only child of the one above.
    auto nested = [](int n, const std::string& leaf) {
        // `leaf` counts as one of the n objects, hence n - 1 wrappers around it.
        return Repeat(R"({"name": "n", "children": [)", n - 1) + leaf + Repeat("]}", n - 1);
    };
    // 64 is the deepest allowed and 65 the first refused. In a scene the 65th object lies at depth
    // 3 + 2 * 64 = 131, well under 256, so the limit on objects answers there; at 1000 and 30000
    // the expected message is that of the 256 levels.
    for (int n : {64, 65, 1000, 30000}) {
        DeepForm f{"children", n, {{deep, wrap(nested(n, R"({"name": "leaf"})"))}}, n > 64 ? 1u : 0u, deep, {}, {}};
        if (n == 65) {
            f.path = object + Repeat("/children/0", 64);
            f.message = "objects nested deeper than 64 levels";
        } else if (n > 65) {
            // Every other level is a list of children; at depth 257 it is an object.
            f.path = object + Repeat("/children/0", (257 - at) / 2);
            // Each child adds two levels, its list and itself. In a scene 127 children reach 3 +
            // 254 = 257, in a template 128 reach 1 + 256 = 257; `at` is odd in both, so the
            // division leaves no remainder.
            f.message = tooDeep;
        }
        forms.push_back(f);
    }
    // Templates each naming the next: a chain of n - 1 links, from a field `under` objects deep.
    const std::string chainFolder = scene ? "prefabs" : folder;
    // 65 templates make 64 links, the most allowed, and 66 make one problem. 1000 templates have
    // 999 links, so 999 - 64 = 935 of them are too far from the end. The last chain puts each
    // field 62 objects deep, still within the 64 allowed, so its 99 links give 35 problems about
    // links and none about objects.
    for (auto [n, under] : {std::pair{65, 1}, {66, 1}, {1000, 1}, {100, 62}}) {
        DeepForm f{under > 1 ? "templates under children" : "templates", n, {}, 0, {}, {}, {}};
        for (int i = 0; i < n; ++i) {
            // The last template names null, which ends the chain instead of closing it into a
            // loop.
            const std::string next = i + 1 < n ? "\"Deep" + std::to_string(i + 1) + "\"" : "null";
            f.files[chainFolder + "/Deep" + std::to_string(i) + ".json"] =
                nested(under, R"({"name": "n", "components": [{"type": "GameObjectPool", "source": )" + next + "}]}");
        }
        const std::string field = Repeat("/children/0", under - 1) + "/components/0/source";
        // Every template with more than 64 links under it is a problem of its own.
        f.problems = n - 1 > 64 ? static_cast<std::size_t>(n - 1 - 64) : 0;
        f.file = chainFolder + "/Deep0.json";
        f.path = field;
        f.message = "templates name templates deeper than 64 levels: ";
        if (scene) {
            // The scene names the head of the chain: one link more.
            f.files[deep] = wrap(R"({"name": "p", "components": [{"type": "GameObjectPool", "source": "Deep0"}]})");
            // The scene is one more file with too many links under it: 65 templates, fine on their
            // own, now give 1 problem, and 1000 give 936.
            f.problems = n > 64 ? static_cast<std::size_t>(n - 64) : 0;
            f.file = deep;
            f.path = object + "/components/0/source";
        }
        forms.push_back(f);
    }
    return forms;
}

} // namespace

TEST(Validate, DeeplyNestedFilesAreRefusedWithTheirFileAndPath) {
    app::RegisterAllTypes();
    const auto dir = std::filesystem::path(SWARMBOWL_BINARY_DIR) / "validate_deep_data";
    for (const std::string folder : {"scenes", "prefabs", "levels"}) {
        for (const DeepForm& form : DeepForms(folder)) {
            SCOPED_TRACE(folder + ": " + form.name + " " + std::to_string(form.depth));
            // Emptied for every form, as templates left from a longer chain would be checked again
            // and spoil the next count.
            std::filesystem::remove_all(dir);
            for (const char* f : {"scenes", "prefabs", "levels"}) std::filesystem::create_directories(dir / f);
            for (const auto& [path, text] : form.files) std::ofstream(dir / path) << text;
            // The whole folder is checked, since a chain has problems in many files, and the count
            // covers them all. Only the first is compared in detail.
            const engine::DataProblems problems = app::ValidateData(dir);
            // An ASSERT, because problems[0] is read below. The printed text is cut short, as the
            // paths of deep forms run to hundreds of steps.
            ASSERT_EQ(problems.size(), form.problems) << engine::FormatProblems(problems).substr(0, 2000);
            if (problems.empty()) continue;
            EXPECT_EQ(problems[0].file, engine::DisplayPath(dir / form.file));
            EXPECT_EQ(problems[0].path, form.path);
            // Only the beginning is compared: the message about templates goes on after its colon
            // with text that DeepForm leaves out.
            EXPECT_TRUE(problems[0].message.starts_with(form.message)) << problems[0].message.substr(0, 300);
        }
    }
    std::filesystem::remove_all(dir);
}
