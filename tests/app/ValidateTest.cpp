// --validate also finds the pictures a data file names and cannot load, with their JSON paths.
#include "app/Registration.h"
#include "app/Validate.h"
#include "engine/render/Picture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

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
