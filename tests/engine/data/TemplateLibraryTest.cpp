#include "engine/core/GameObject.h"
#include "engine/data/TemplateLibrary.h"
#include "tests/support/TestContext.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace {

TEST(TemplateLibrary, FindsTemplatesInPrefabsFirstThenInLevels) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("swarm-templates-" + std::to_string(::getpid()));
    fs::create_directories(dir / "prefabs");
    fs::create_directories(dir / "levels");
    auto write = [](const fs::path& p, const char* name) { std::ofstream(p) << "{\"name\": \"" << name << "\"}"; };
    write(dir / "prefabs" / "Gate.json", "FromPrefabs");
    write(dir / "levels" / "Gate.json", "FromLevels");
    write(dir / "levels" / "Level01.json", "Level01");
    {
        testing_support::TestContext ctx(dir);
        engine::DataProblems problems;
        engine::GameObject* gate = ctx.engine().templates().Get("Gate", &problems);
        ASSERT_NE(gate, nullptr);
        EXPECT_EQ(gate->name(), "FromPrefabs");
        engine::GameObject* level = ctx.engine().templates().Get("Level01", &problems);
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(level->name(), "Level01");
        EXPECT_EQ(ctx.engine().templates().Get("Nowhere", &problems), nullptr);
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_EQ(problems[0].message, "no such template file (nor in levels/)");
    }
    fs::remove_all(dir);
}

} // namespace
