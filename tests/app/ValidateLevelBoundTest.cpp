// --validate warns about a level whose gates alone take the best line past maxBalls.
#include "app/Registration.h"
#include "app/Validate.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace {

TEST(ValidateLevels, WarnsAboutALevelWhoseGatesPassMaxBalls) {
    namespace fs = std::filesystem;
    // The reader has to know types such as MathBallTrigger before it meets them in the level
    // files.
    app::RegisterAllTypes();
    // The process id keeps two runs at the same time out of each other's folder.
    fs::path dir = fs::temp_directory_path() / ("swarm-level-bound-" + std::to_string(::getpid()));
    fs::create_directories(dir / "levels");
    std::ofstream(dir / "project.json") << R"({"layers": ["Default"], "game": {"maxBalls": 100}})";
    // Writes a whole playable level, with a finish and a giant ball spot, so that only the factor
    // of gate B differs between the two files. One ball plus 9 at gate A makes 10, which B
    // multiplies.
    auto level = [&](const char* name, int factor) {
        std::ofstream(dir / "levels" / (std::string(name) + ".json"))
            << R"({"name": ")" << name << R"(", "components": [{"type": "LevelBuilder"}], "children": [
                 {"name": "A", "position": [0, 0, 10], "components": [{"type": "MathBallTrigger", "operation": "ADD", "operationValue": 9}]},
                 {"name": "B", "position": [0, 0, 30], "components": [{"type": "MathBallTrigger", "operation": "MULTIPLY", "operationValue": )"
            << factor << R"(}]},
                 {"name": "Finish", "position": [0, 0, 50], "components": [
                   {"type": "BoxCollider", "isTrigger": true, "size": [20, 4, 1], "center": [0, 2, 0]}, {"type": "FinishTrigger"}]},
                 {"name": "Spot", "position": [0, 4, 62], "components": [{"type": "GiantBallPosition"}]}]})";
    };
    level("Tame", 10);   // 10 x 10 = 100: at the limit
    level("Wild", 11);   // 110
    // Starts before the check, because the warning reaches the test through the log alone: a level
    // over the bound is not counted among the problems returned.
    engine::LogCapture log;
    engine::DataProblems problems = app::ValidateData(dir, {});
    EXPECT_TRUE(problems.empty()) << engine::FormatProblems(problems);
    EXPECT_TRUE(log.Contains("Wild.json: the best line through its gates grows the swarm past maxBalls 100",
                             engine::LogLevel::Warning));
    // Reaching exactly maxBalls is allowed; only growing past it warns.
    EXPECT_FALSE(log.Contains("Tame.json"));
    fs::remove_all(dir);
}

} // namespace
