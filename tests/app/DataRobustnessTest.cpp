// Damaged copies of the shipped data files are reported, never crash the reader.
#include "app/Registration.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/data/SceneReader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

// Each shipped scene and prefab is damaged sixty times in memory and fed to the reader that
// handles its kind. The files on disk are only read. A damaged copy may still be valid, so the
// test does not demand a problem for each one; it counts the copies that gave at least one and
// checks the total at the end.
TEST(DataRobustness, DamagedShippedFilesAreReportedAndNeverCrash) {
    app::RegisterAllTypes();
    engine::EngineConfig config;
    config.dataDir = SWARMBOWL_ASSETS_DIR;
    engine::Engine engine(config);
    engine::Log::SetStderr(false);
    // A fixed seed repeats the same damage on each run as long as the files and their listing
    // order stay the same.
    engine::Random::InitState(2024);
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
                    // A third of the rounds cut the text; a length of 0 is possible and tests
                    // empty input.
                    damaged.resize(static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(damaged.size()))));
                } else {
                    // Overwrites one to four characters: round 1 gives 2, round 4 gives 1 and
                    // round 7 gives 4.
                    for (int k = 0; k < 1 + round % 4; ++k) {
                        auto at = static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(damaged.size())));
                        damaged[at] = junk[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(junk.size())))];
                    }
                }
                engine::DataProblems problems;
                // Each round reads into a new scene, so objects from a half-read copy do not carry
                // over.
                engine::Scene scratch(engine, "Damaged", true);
                if (std::string(folder) == "scenes") {
                    engine::ReadSceneText(scratch, damaged, "damaged.json", problems);
                } else if (auto doc = engine::ParseJson(damaged, "damaged.json", problems)) {
                    // Reached only when the damaged text still parses; otherwise ParseJson's own
                    // problems are what gets counted.
                    engine::ReadTemplateDocument(scratch, *doc, "damaged.json", problems);
                }
                // Adds 1 per damaged copy, however many problems it has.
                reported += !problems.empty();
                for (const auto& p : problems) ASSERT_FALSE(p.message.empty());
            }
        }
    }
    engine::Log::SetStderr(true);
    EXPECT_GT(files, 3);
    // With 60 copies per file, more than a third must be noticed: for 4 files, over 80 of 240.
    EXPECT_GT(reported, files * 20) << "most damage is noticed";
}
