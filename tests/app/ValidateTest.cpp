// --validate also finds the pictures a data file names and cannot load, with their JSON paths,
// and refuses files nested too deep for any reader, whatever their depth.
#include "app/Registration.h"
#include "app/Validate.h"
#include "engine/data/SceneReader.h"
#include "engine/render/Picture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

TEST(Validate, PicturesThatAreMissingOrDamagedAreProblemsWithTheirPaths) {
    app::RegisterAllTypes();
    const auto dir = std::filesystem::path(SWARMBOWL_BINARY_DIR) / "validate_pictures_data";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "scenes");
    std::filesystem::create_directories(dir / "textures");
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
    auto problems = app::ValidateData(dir);
    ASSERT_EQ(problems.size(), 3u) << engine::FormatProblems(problems);
    EXPECT_EQ(problems[0].path, "/objects/0/components/1/material/texture");
    EXPECT_NE(problems[0].message.find("textures/none.png: the image file does not exist"), std::string::npos);
    EXPECT_EQ(problems[1].path, "/objects/1/children/1/components/0/sprite");
    EXPECT_NE(problems[1].message.find("textures/bad.png: not a readable PNG image"), std::string::npos);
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
    const Case cases[] = {
        {"", 0, "swarmbowl: 2 data files checked, no problems\n"},
        {(dir / "scenes" / "A.json").string(), 0, "swarmbowl: 1 data file checked, no problems\n"},
        {(dir / "scenes" / "None.json").string(), 2, (dir / "scenes" / "None.json").string() + ": no such file\n"},
    };
    for (const Case& c : cases) {
        options.validatePath = c.path;
        std::ostringstream out;
        EXPECT_EQ(app::ValidateCommand(options, out), c.code) << c.path;
        EXPECT_EQ(out.str(), c.out);
    }
    std::filesystem::remove_all(dir);
}

namespace {

std::string Repeat(std::string_view text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += text;
    return out;
}

// One way to nest a data file deeply, as a scene, a template or a level holds it.
struct DeepForm {
    const char* name;
    int depth;                                    // nesting asked for
    std::map<std::string, std::string> files;     // by path inside the data folder
    std::size_t problems;                         // how many --validate reports
    std::string file, path, message;              // the first of them (a message's beginning)
};

// The deep forms in `folder`: nested lists, nested objects in a field, nested children and
// templates naming templates, at a harmless depth, just past a bound and far past it.
std::vector<DeepForm> DeepForms(const std::string& folder) {
    const bool scene = folder == "scenes";
    // An object sits at depth 3 of a scene ({"objects": [OBJECT]}), at depth 1 of a template.
    const int at = scene ? 3 : 1;
    const std::string object = scene ? "/objects/0" : "";
    const std::string deep = folder + "/Deep.json";
    auto wrap = [&](const std::string& o) { return scene ? R"({"objects": [)" + o + "]}" : o; };
    const std::string tooDeep = "lists and objects nested deeper than 256 levels";
    std::vector<DeepForm> forms;
    for (int n : {10, 1000, 30000}) {
        forms.push_back({"lists", n, {{deep, wrap(R"({"name": "d", "children": )" + Repeat("[", n) + Repeat("]", n) + "}")}}, 1,
                         deep, n < 256 ? object + "/children/0" : object + "/children" + Repeat("/0", 256 - at),
                         n < 256 ? "expected an object, got a list" : tooDeep});
        forms.push_back({"objects", n,
                         {{deep, wrap(R"({"name": "d", "components": [{"type": "Image", "sprite": )" + Repeat(R"({"a": )", n) +
                                      "1" + Repeat("}", n) + "}]}")}},
                         1, deep,
                         object + "/components/0/sprite" + (n < 256 ? "" : Repeat("/a", 254 - at)),
                         n < 256 ? "expected a text, got an object" : tooDeep});
    }
    // Objects nested n deep, each the only child of the one above.
    auto nested = [](int n, const std::string& leaf) {
        return Repeat(R"({"name": "n", "children": [)", n - 1) + leaf + Repeat("]}", n - 1);
    };
    for (int n : {64, 65, 1000, 30000}) {
        DeepForm f{"children", n, {{deep, wrap(nested(n, R"({"name": "leaf"})"))}}, n > 64 ? 1u : 0u, deep, {}, {}};
        if (n == 65) {
            f.path = object + Repeat("/children/0", 64);
            f.message = "objects nested deeper than 64 levels";
        } else if (n > 65) {
            // Every other level is a list of children; at depth 257 it is an object.
            f.path = object + Repeat("/children/0", (257 - at) / 2);
            f.message = tooDeep;
        }
        forms.push_back(f);
    }
    // Templates each naming the next: a chain of n - 1 links, from a field `under` objects deep.
    const std::string chainFolder = scene ? "prefabs" : folder;
    for (auto [n, under] : {std::pair{65, 1}, {66, 1}, {1000, 1}, {100, 62}}) {
        DeepForm f{under > 1 ? "templates under children" : "templates", n, {}, 0, {}, {}, {}};
        for (int i = 0; i < n; ++i) {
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
            std::filesystem::remove_all(dir);
            for (const char* f : {"scenes", "prefabs", "levels"}) std::filesystem::create_directories(dir / f);
            for (const auto& [path, text] : form.files) std::ofstream(dir / path) << text;
            const engine::DataProblems problems = app::ValidateData(dir);
            ASSERT_EQ(problems.size(), form.problems) << engine::FormatProblems(problems).substr(0, 2000);
            if (problems.empty()) continue;
            EXPECT_EQ(problems[0].file, engine::DisplayPath(dir / form.file));
            EXPECT_EQ(problems[0].path, form.path);
            EXPECT_TRUE(problems[0].message.starts_with(form.message)) << problems[0].message.substr(0, 300);
        }
    }
    std::filesystem::remove_all(dir);
}
