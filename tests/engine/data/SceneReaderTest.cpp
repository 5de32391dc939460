/*
 * Checks how scene JSON becomes a live scene and how each mistake in it is reported with its file
 * name and JSON path. The in-memory tests register small component types in the shared type
 * registry, read a text and look at the filled components or the problems returned. Two others
 * copy the asset folder to a temporary directory, add faulty scenes, run the game's binary on it
 * and read its exit code and output. Registration has to come before the read, since types and
 * fields are found by their registered names.
 */
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/data/SceneReader.h"
#include "tests/support/TestContext.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace {

enum class Operation { ADD, SUBTRACT, MULTIPLY, DIVIDE };

// A plain struct, not a component: Describe gives the reader its field names, so a list of these
// can sit inside a component and a problem in one is reported by its index, as in records/1/state.
struct Record {
    int state = 0;
    float hideTimeout = 0;
    static void Describe(engine::StructFields<Record>& f) {
        f.Field("state", &Record::state).Field("hideTimeout", &Record::hideTimeout);
    }
};

class Gate : public engine::Component {
public:
    // The defaults differ from what the good data writes (ADD against DIVIDE, 1 against -3, 2
    // against 2.5), so a field the reader skipped would fail its check.
    Operation operation = Operation::ADD;
    int value = 1;
    float width = 2;
    engine::Color tint;
    engine::Ref<engine::GameObject> link;
    std::vector<Record> records;
};

class OnlyOne : public engine::Component {};

} // namespace

// A specialisation must stand in a namespace that encloses engine, so the unnamed namespace is
// closed before it and opened again after. It also has to come before the first use of the traits
// for Operation.
template <> struct engine::EnumTraits<Operation> {
    static constexpr std::pair<std::string_view, Operation> members[] = {
        {"ADD", Operation::ADD}, {"SUBTRACT", Operation::SUBTRACT}, {"MULTIPLY", Operation::MULTIPLY}, {"DIVIDE", Operation::DIVIDE}};
};

namespace {

// Each test that reads these types calls this itself, so it can run alone. When several run in one
// process the registration is repeated on the same registry, which has to accept that.
void RegisterGate() {
    auto& r = engine::TypeRegistry::Instance();
    r.Register<Gate>("Gate")
        .Field("operation", &Gate::operation)
        .Field("value", &Gate::value)
        .Field("width", &Gate::width)
        .Field("tint", &Gate::tint)
        .Field("link", &Gate::link)
        .Field("records", &Gate::records);
    r.Register<OnlyOne>("OnlyOne").Singleton();
}

// Reads into a scratch scene that is gone on return. The problems are looked at after that, so
// they must not refer to the scene. The name t.json is what the messages show as the file.
engine::DataProblems Read(engine::Engine& engine, std::string_view json) {
    engine::DataProblems problems;
    engine::Scene scratch(engine, "T", true);
    engine::ReadSceneText(scratch, json, "t.json", problems);
    return problems;
}

} // namespace

TEST(SceneReader, GoodDataReadsEveryFieldKind) {
    RegisterGate();
    testing_support::TestContext ctx;
    engine::Scene& s = ctx.LoadText(R"({"objects": [{"name": "G", "rotation": [0, 90, 0], "components": [
        {"type": "Gate", "operation": "DIVIDE", "value": -3, "width": 2.5, "tint": "#FF000080", "link": "G",
         "records": [{"state": 200, "hideTimeout": 0.25}]}]}]})");
    auto* g = s.FindByPath("G")->GetComponent<Gate>();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->operation, Operation::DIVIDE);
    EXPECT_EQ(g->value, -3);
    EXPECT_EQ(g->width, 2.5f);
    // The last two hex digits are alpha: 0x80 is 128, so the channel is 128/255, about 0.502.
    EXPECT_NEAR(g->tint.a, 128.0f / 255, 1e-6);
    EXPECT_EQ(g->link.Get(), s.FindByPath("G"));
    ASSERT_EQ(g->records.size(), 1u);
    EXPECT_EQ(g->records[0].state, 200);
    // A rotation of three numbers is in degrees, here 90 about y; one of four is a quaternion, as
    // a case of the next test shows.
    engine::Vector3 f = s.FindByPath("G")->transform().forward();
    EXPECT_NEAR(f.x, 1, 1e-5) << "a positive turn about y takes +z towards +x";
}

TEST(SceneReader, BadDataIsReportedWithFileAndJsonPath) {
    RegisterGate();
    testing_support::TestContext ctx;
    // Seventy objects, each among the children of the one before. Every step adds an object and a
    // list, so the JSON is 2 + 2 * 70 = 142 levels deep: past the bound of 64 nested objects but
    // short of the 256 JSON levels, so the object bound is the one reported.
    std::string deep = R"({"objects": [)";
    for (int i = 0; i < 70; ++i) deep += R"({"name": "n", "children": [)";
    for (int i = 0; i < 70; ++i) deep += "]}";
    deep += "]}";
    // Far deeper than any recursion could take: the parse stops where it passes the bound.
    std::string deepLists = R"({"objects": )" + std::string(200000, '[') + std::string(200000, ']') + "}";
    std::string deepListsAt = "t.json: /objects";  // the scene is level 1, its "objects" level 2
    // One /0 for each list opened inside "objects", down to the first one past the bound. With the
    // bound at 256, as the expected message has it, level runs from 3 to 257 and adds 255 parts.
    for (int level = 3; level <= engine::MAX_JSON_DEPTH + 1; ++level) deepListsAt += "/0";
    struct Case {
        std::string json;
        std::string expected;
    };
    // Where a path is given, it leads to the value at fault, and a key that appears twice is
    // reported at the object holding it. For text that breaks off, the column is one past the end:
    // the case ending in "x" has 25 characters, so the error is at column 26.
    const Case cases[] = {
        {R"({"objects": [{"name": "o", "components": [{"type": "Gate", "operation": "MULTIPLYY"}]}]})",
         R"(t.json: /objects/0/components/0/operation: "MULTIPLYY" is not one of ADD, SUBTRACT, MULTIPLY, DIVIDE)"},
        {R"({"objects": [{"name": "o", "components": [{"type": "Gate", "width": "wide"}]}]})",
         R"(t.json: /objects/0/components/0/width: expected a number, got "wide")"},
        {R"({"objects": [{"name": "o", "components": [{"type": "Gate", "value": 1.5}]}]})",
         "t.json: /objects/0/components/0/value: expected an integer, got 1.5"},
        {R"({"objects": [{"name": "o", "components": [{"type": "Gate", "value": 1e300}]}]})",
         "t.json: /objects/0/components/0/value: expected a 32-bit integer"},
        {R"({"objects": [{"name": "o", "components": [{"type": "Gate", "width": 1e300}]}]})",
         "t.json: /objects/0/components/0/width: expected a number within single precision"},
        {R"({"objects": [{"name": "o", "components": [{"type": "Gaet"}]}]})",
         R"(t.json: /objects/0/components/0/type: unknown component type "Gaet")"},
        {R"({"objects": [{"name": "o", "components": [{"type": "Gate", "wdth": 1}]}]})",
         "t.json: /objects/0/components/0/wdth: unknown field of Gate"},
        {R"({"objects": [{"name": "A", "children": [{"name": "o", "components": [{"type": "Gate", "link": "A/Nobody"}]}]}]})",
         R"(t.json: /objects/0/children/0/components/0/link: no object "A/Nobody" in this file)"},
        {R"({"objects": [{"name": "o", "components": [{"type": "OnlyOne"}]}, {"name": "o", "components": [{"type": "OnlyOne"}]}]})",
         "t.json: /objects/1/components/0: a second OnlyOne; a scene may hold only one"},
        {R"({"objects": [{"name": "o", "layer": "NoSuchLayer"}]})", R"(t.json: /objects/0/layer: "NoSuchLayer" is not a layer)"},
        {R"({"objects": [{"name": "o", "components": [{"type": "Gate", "records": [{"state": "x"}]}]}]})",
         R"(t.json: /objects/0/components/0/records/0/state: expected an integer, got "x")"},
        {R"({"objects": [{"name": "o", "colour": 1}]})", "t.json: /objects/0/colour: unknown key of an object"},
        // A key holding the pointer's own signs is escaped ("~0" for ~, "~1" for /).
        {R"({"objects": [{"name": "o", "components": [{"type": "Gate", "a/b~c": 1}]}]})",
         "t.json: /objects/0/components/0/a~1b~0c: unknown field of Gate"},
        {R"({"objects": [{"name": "x")", "t.json: /objects/0: not valid JSON: parse error at line 1, column 26"},
        {"", "t.json: the file is empty"},
        {"[1, 2]", "t.json: expected a scene object"},
        {deep, "objects nested deeper than 64 levels"},
        {deepLists, deepListsAt + ": lists and objects nested deeper than 256 levels"},
        // Values that parse but make no sense.
        {R"({"objects": [{"name": "o", "rotation": [1e20, 0, 0, 1]}]})",
         "t.json: /objects/0/rotation: expected a rotation [x, y, z, w] of length near 1"},
        {R"({"objects": [{"name": "o", "components": [{"type": "Gate", "tint": [1, -0.5, 0]}]}]})",
         "t.json: /objects/0/components/0/tint: expected colour channels of 0 or more, got [1,-0.5,0]"},
        {R"({"objects": [{"name": "o", "components": [{"type": "Gate", "tint": [1, 1e39, 0, 1]}]}]})",
         "t.json: /objects/0/components/0/tint: expected numbers within single precision"},
        {R"({"objects": [{"name": "o", "layer": 17}]})",
         "t.json: /objects/0/layer: layer 17 has no name in the project settings"},
        {R"({"objects": [{"name": "o", "children": [{"name": "a", "components": [], "name": "b"}]}]})",
         R"(t.json: /objects/0/children/0: the key "name" appears twice in one object)"},
        {R"({"objects": [{"name": "o"}], "objects": []})", R"(t.json: the key "objects" appears twice)"},
        {R"({"objects": [{"name": "o", "components": [{"type": "Gate", "records": [{"state": 1}, {"state": 1, "state": 2}]}]}]})",
         R"(t.json: /objects/0/components/0/records/1: the key "state" appears twice)"},
        {R"({"objects": [{"position": [0, 0, 0]}]})", R"(t.json: /objects/0: an object needs a "name")"},
        {R"({"objects": [{"name": ""}]})", "t.json: /objects/0/name: the name of an object cannot be empty"},
    };
    // Only the first problem is compared, and it need only contain the expected text, so the case
    // of nested objects can leave out its path. Each read has its own scene, so a singleton in one
    // case does not count in the next.
    for (const Case& c : cases) {
        auto problems = Read(ctx.engine(), c.json);
        ASSERT_FALSE(problems.empty()) << c.json.substr(0, 80);
        EXPECT_NE(problems.front().ToString().find(c.expected), std::string::npos)
            << "got: " << problems.front().ToString() << "\nwanted: " << c.expected;
    }
}

TEST(SceneReader, EachProblemOfOneReadNamesItsOwnPath) {
    RegisterGate();
    testing_support::TestContext ctx;
    // Deep, then shallow, then a reference resolved after the whole file: each path is where its
    // value stood, not where the reader was when it was reported.
    auto problems = Read(ctx.engine(), R"({"objects": [
        {"name": "o", "children": [{"name": "c", "components": [{"type": "Gate", "width": "w", "link": "Nobody"}]}]},
        {"name": "p", "layer": "Nope", "components": [{"type": "Gate", "records": [{}, {"state": "x"}]}]}]})");
    std::vector<std::string> paths;
    for (const auto& p : problems) paths.push_back(p.path);
    // Comparing the whole list fixes the order too. The link of the first object stands before the
    // layer of the second in the text but is reported last. The empty record at index 0 is valid,
    // so the faulty one is records/1.
    EXPECT_EQ(paths, (std::vector<std::string>{"/objects/0/children/0/components/0/width", "/objects/1/layer",
                                               "/objects/1/components/0/records/1/state",
                                               "/objects/0/children/0/components/0/link"}))
        << engine::FormatProblems(problems);
}

TEST(SceneReader, ValidateCommandReportsEachProblemAndExitsTwo) {
    // The process id keeps two runs at the same time apart. A leftover folder of this name has to
    // go first, since the copy does not overwrite and fails on a file that exists.
    auto dir = std::filesystem::temp_directory_path() / ("swarm-validate-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::copy(SWARMBOWL_ASSETS_DIR, dir, std::filesystem::copy_options::recursive);
    std::string exe = std::string(SWARMBOWL_BINARY_DIR) + "/swarmbowl";
    // Runs the binary on the copied folder and returns its exit code and output. The file is named
    // before 2>&1, so errors land in it as well. system returns a wait status, from which
    // WEXITSTATUS takes the code.
    auto run = [&](const std::string& args) {
        std::string cmd = exe + " --data " + dir.string() + " " + args + " > " + (dir / "out.txt").string() + " 2>&1";
        int status = std::system(cmd.c_str());
        std::ifstream in(dir / "out.txt");
        std::string out((std::istreambuf_iterator<char>(in)), {});
        return std::make_pair(WEXITSTATUS(status), out);
    };
    // The copied assets must pass as they are; otherwise the exit code 2 below could come from
    // something other than the files added here.
    auto [cleanCode, cleanOut] = run("--validate");
    EXPECT_EQ(cleanCode, 0) << cleanOut;

    // A wrong field type in a copy of a shipped scene.
    std::ofstream(dir / "scenes" / "Broken.json")
        << R"({"objects": [{"name": "X", "components": [{"type": "LifecycleLogger", "label": 12}]}]})";
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // next run. The text breaks off after 22 characters with the key already read, which gives
    // column 23 and the path /objects/0/name.
    std::ofstream(dir / "scenes" / "Truncated.json") << R"({"objects": [{"name": )";
    std::ofstream(dir / "scenes" / "Empty.json") << "";
    // One run has to report all three files: a bad file must not end the check of the others.
    auto [code, out] = run("--validate");
    EXPECT_EQ(code, 2);
    EXPECT_NE(out.find("Broken.json: /objects/0/components/0/label: expected a text, got 12"), std::string::npos) << out;
    EXPECT_NE(out.find("Truncated.json: /objects/0/name: not valid JSON: parse error at line 1, column 23"), std::string::npos) << out;
    EXPECT_NE(out.find("Empty.json: the file is empty"), std::string::npos) << out;
    // Naming a file limits the check to it: Broken.json and Truncated.json are still in the
    // folder, yet the output is a single line.
    auto [oneCode, oneOut] = run("--validate " + (dir / "scenes" / "Empty.json").string());
    EXPECT_EQ(oneCode, 2);
    EXPECT_EQ(std::count(oneOut.begin(), oneOut.end(), '\n'), 1) << oneOut;
    // The game refuses to start on bad data.
    auto [playCode, playOut] = run("--headless --frames 1");
    EXPECT_EQ(playCode, 2);
    // The checks above use EXPECT, which carries on after a failure, so the folder is removed in
    // that case as well.
    std::filesystem::remove_all(dir);
}

TEST(SceneReader, CountsSizesRatesAndShapesOutsideTheirRangesAreRefusedByValidate) {
    auto dir = std::filesystem::temp_directory_path() / ("swarm-ranges-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::copy(SWARMBOWL_ASSETS_DIR, dir, std::filesystem::copy_options::recursive);
    // Each of these once made the game allocate gigabytes in its first frame.
    std::ofstream(dir / "scenes" / "Huge.json") << R"({"objects": [
        {"name": "P", "components": [{"type": "ParticleSystem", "main": {"maxParticles": 2000000000},
                                      "emission": {"rateOverTime": [5, 1e9]}}]},
        {"name": "Q", "components": [{"type": "GameObjectPool", "source": "Ball", "preallocate": 1000000000}]},
        {"name": "S", "components": [{"type": "ShowcaseSwarm", "count": -1}]},
        {"name": "T", "components": [{"type": "TextMesh", "fontSize": 100000}]},
        {"name": "B", "components": [{"type": "Rigidbody", "mass": -1}, {"type": "SphereCollider", "radius": -0.5},
                                     {"type": "BoxCollider", "size": [0, 0, 0]},
                                     {"type": "MeshCollider", "vertices": [[0, 0, 0], [1, 0, 0], [0, 1, 0]]}]}]})";
    std::string exe = std::string(SWARMBOWL_BINARY_DIR) + "/swarmbowl";
    std::string cmd = exe + " --data " + dir.string() + " --validate " + (dir / "scenes" / "Huge.json").string() +
                      " > " + (dir / "out.txt").string() + " 2>&1";
    int status = std::system(cmd.c_str());
    std::ifstream in(dir / "out.txt");
    std::string out((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(WEXITSTATUS(status), 2) << out;
    // All nine problems have to come out of one read. For rateOverTime the 5 is in range and 1e9
    // is not, so the pair is refused; its text is matched only up to the 5, which leaves the
    // printed form of 1e9 open. Three vertices are neither none nor at least four, the fewest that
    // can enclose a volume.
    for (const char* expected : {
             "Huge.json: /objects/0/components/0/main/maxParticles: expected a value in 0..100000, got 2000000000",
             "Huge.json: /objects/0/components/0/emission/rateOverTime: expected a value in 0..100000, got [5,",
             "Huge.json: /objects/1/components/0/preallocate: expected a value in 0..20000, got 1000000000",
             "Huge.json: /objects/2/components/0/count: expected a value in 0..20000, got -1",
             "Huge.json: /objects/3/components/0/fontSize: expected a value in 1..512, got 100000",
             "Huge.json: /objects/4/components/0/mass: expected a number above 0, got -1",
             "Huge.json: /objects/4/components/1/radius: expected a value in 0..1000000, got -0.5",
             "Huge.json: /objects/4/components/2/size: expected a size above 0 along each axis, got [0,0,0]",
             "Huge.json: /objects/4/components/3/vertices: expected no points (a unit cube) or at least 4, got [[0,0,0],[1,0,0],[0,1,0]]"})
        EXPECT_NE(out.find(expected), std::string::npos) << "wanted: " << expected << "\ngot:\n" << out;

    // A scene named by a field is one that exists; the game does not start without it.
    std::filesystem::remove(dir / "scenes" / "Huge.json");
    // Huge.json has been removed by now, so it cannot be what makes this run fail.
    std::ofstream(dir / "scenes" / "Loads.json") << R"({"objects": [{"name": "L", "components": [
        {"type": "LoadSceneResponse", "sceneName": "../scenes/Showcase"}]}]})";
    cmd = exe + " --data " + dir.string() + " --headless --frames 1 > " + (dir / "out.txt").string() + " 2>&1";
    status = std::system(cmd.c_str());
    std::ifstream again(dir / "out.txt");
    out.assign(std::istreambuf_iterator<char>(again), {});
    EXPECT_EQ(WEXITSTATUS(status), 2) << out;
    EXPECT_NE(out.find(R"(Loads.json: /objects/0/components/0/sceneName: "../scenes/Showcase" is not a scene name)"),
              std::string::npos) << out;
    std::filesystem::remove_all(dir);
}

namespace {
class Needed : public engine::Component {
public:
    int x = 0;
};
class Needy : public engine::Component {};
} // namespace

TEST(SceneReader, AListedComponentFillsInTheOneAnEarlierComponentRequired) {
    auto& r = engine::TypeRegistry::Instance();
    r.Register<Needed>("Needed").Field("x", &Needed::x);
    r.Register<Needy>("Needy").Requires<Needed>();
    testing_support::TestContext ctx;
    engine::Scene& s = ctx.LoadText(
        R"({"objects": [{"name": "O", "components": [{"type": "Needy"}, {"type": "Needed", "x": 5}]}]})");
    // Reading Needy gives the object a Needed with x at 0. The entry listed after it has to fill
    // that one in with 5; adding another would make the count 2.
    auto needed = s.FindByPath("O")->GetComponents<Needed>();
    ASSERT_EQ(needed.size(), 1u);
    EXPECT_EQ(needed[0]->x, 5);
}
