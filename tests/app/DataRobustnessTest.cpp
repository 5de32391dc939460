// Damaged copies of the shipped data files, and files nested far too deep, are reported and never
// crash the reader.
#include "app/Registration.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/data/SceneReader.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <sys/wait.h>

TEST(DataRobustness, DamagedShippedFilesAreReportedAndNeverCrash) {
    app::RegisterAllTypes();
    engine::EngineConfig config;
    config.dataDir = SWARMBOWL_ASSETS_DIR;
    engine::Engine engine(config);
    // The damaged copies would flood the test output with their reports. The switch holds for the
    // whole process, so it is turned back on after the loops.
    engine::Log::SetStderr(false);
    // A fixed seed gives the same row of random numbers on each run. Which file meets which
    // numbers still depends on the order of the directory listing, which the standard leaves open.
    engine::Random::InitState(2024);
    // The double backslash puts a backslash and the letter n into the list, not a line break.
    const std::string junk = "{}[],:\"0-9.eE\\ntrue";
    int files = 0, reported = 0;
    for (const char* folder : {"scenes", "prefabs"}) {
        for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(SWARMBOWL_ASSETS_DIR) / folder)) {
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            const std::string original = text.str();
            ++files;
            for (int round = 0; round < 60; ++round) {
                std::string damaged = original;
                // Cut it short, or overwrite a few characters with JSON punctuation and digits.
                if (round % 3 == 0) {
                    // Every third round cuts the text, 20 of the 60 for each file. A length of 0
                    // is possible, so the empty file is tried too.
                    damaged.resize(static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(damaged.size()))));
                } else {
                    // One to four characters are replaced: round 4 changes one, round 7 changes
                    // four. Both indexes rely on Range leaving out its upper end, since the size
                    // itself is one past the last character.
                    for (int k = 0; k < 1 + round % 4; ++k) {
                        auto at = static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(damaged.size())));
                        damaged[at] = junk[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(junk.size())))];
                    }
                }
                engine::DataProblems problems;
                // A new scene for every copy, so objects from a half-read one cannot disturb the
                // next.
                engine::Scene scratch(engine, "Damaged", true);
                // A scene is read straight from its text, while a prefab is parsed first and read
                // only if that gave a document. A prefab that fails to parse is counted through
                // the problems it left.
                if (std::string(folder) == "scenes") {
                    engine::ReadSceneText(scratch, damaged, "damaged.json", problems);
                } else if (auto doc = engine::ParseJson(damaged, "damaged.json", problems)) {
                    engine::ReadTemplateDocument(scratch, *doc, "damaged.json", problems);
                }
                // Adds one for a damaged copy with problems, however many it has.
                reported += !problems.empty();
                for (const auto& p : problems) ASSERT_FALSE(p.message.empty());
            }
        }
    }
    engine::Log::SetStderr(true);
    EXPECT_GT(files, 3);
    // The bound is a third of the 60 copies of each file, so ten files need more than 200 reports.
    // It cannot be all of them: a new character may equal the old one or land inside a name, and
    // the file stays valid.
    EXPECT_GT(reported, files * 20) << "most damage is noticed";
}

// A file nested far deeper than any reader goes stops every start of the game with its problem,
// never with a crash: the check of the data runs before --validate answers and before a game or
// the bot starts.
TEST(DataRobustness, ADeeplyNestedFileStopsEveryStartWithItsFileAndPath) {
    const auto dir = std::filesystem::path(SWARMBOWL_BINARY_DIR) / "robustness_deep_data";
    const std::string exe = std::string(SWARMBOWL_BINARY_DIR) + "/swarmbowl";
    const int n = 30000;
    std::string children;
    // Each round opens an object and a list inside it, and the second loop closes them in the
    // opposite order. The JSON is therefore well formed, and its depth is the only thing wrong
    // with it.
    for (int i = 0; i < n; ++i) children += R"({"name": "n", "children": [)";
    children += R"({"name": "leaf"})";
    for (int i = 0; i < n; ++i) children += "]}";
    struct Form {
        std::string file, text, where;
    };
    const Form forms[] = {
        {"scenes/Deep.json", R"({"objects": )" + std::string(n, '[') + std::string(n, ']') + "}", "scenes/Deep.json: /objects/0/0/0/0/"},
        {"levels/Deep.json", children, "levels/Deep.json: /children/0/children/0/children/0/"},
    };
    for (const Form& form : forms) {
        // Clears the folder so that each form is the only data file in it and the problem can come
        // from nowhere else.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories((dir / form.file).parent_path());
        std::ofstream(dir / form.file) << form.text;
        for (const char* mode : {"--validate", "--headless --frames 1", "--headless --autoplay 1"}) {
            const std::string cmd = exe + " --data " + dir.string() + " " + mode + " > " + (dir / "out.txt").string() + " 2>&1";
            // A separate process keeps a stack overflow in the game from taking the test down with
            // it; it would show here as a status that is not a normal exit.
            const int status = std::system(cmd.c_str());
            std::ifstream in(dir / "out.txt");
            const std::string out((std::istreambuf_iterator<char>(in)), {});
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << form.file << " " << mode << ": status " << status;
            EXPECT_NE(out.find(form.where), std::string::npos) << form.file << " " << mode << ": " << out.substr(0, 300);
            EXPECT_NE(out.find("lists and objects nested deeper than 256 levels"), std::string::npos) << out.substr(0, 300);
        }
    }
    std::filesystem::remove_all(dir);
}
