#include "engine/core/GameObject.h"
#include "engine/data/TemplateLibrary.h"
#include "engine/data/TypeRegistry.h"
#include "tests/support/TestContext.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace {

class Chained : public engine::Component {
public:
    engine::TemplateRef next;
};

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

TEST(TemplateLibrary, AChainOfTemplatesNamingTemplatesIsBoundedAndReportedLinkByLink) {
    namespace fs = std::filesystem;
    engine::TypeRegistry::Instance().Register<Chained>("Chained").Field("next", &Chained::next);
    fs::path dir = fs::temp_directory_path() / ("swarm-template-chain-" + std::to_string(::getpid()));
    fs::create_directories(dir / "prefabs");
    // T0 names T1, which names T2, ...; the last one names nothing.
    auto writeChain = [&](const std::string& prefix, int length) {
        for (int i = 0; i < length; ++i) {
            std::string next = i + 1 < length ? "\"" + prefix + std::to_string(i + 1) + "\"" : "null";
            std::ofstream(dir / "prefabs" / (prefix + std::to_string(i) + ".json"))
                << R"({"name": "n", "components": [{"type": "Chained", "next": )" << next << "}]}";
        }
    };
    writeChain("Long", 2000);  // deep enough to run the reader out of stack when unbounded
    writeChain("Fine", 60);
    {
        testing_support::TestContext ctx(dir);
        engine::DataProblems problems;
        EXPECT_NE(ctx.engine().templates().Get("Fine0", &problems), nullptr);
        EXPECT_TRUE(problems.empty()) << engine::FormatProblems(problems);

        EXPECT_EQ(ctx.engine().templates().Get("Long0", &problems), nullptr);
        ASSERT_EQ(problems.size(), 1u) << engine::FormatProblems(problems);
        const std::string text = problems[0].ToString();
        EXPECT_NE(text.find("Long0.json: /components/0/next: templates name templates deeper than 64 levels: "),
                  std::string::npos) << text.substr(0, 300);
        EXPECT_NE(text.find("Long0.json: /components/0/next names \"Long1\" -> "), std::string::npos);
        EXPECT_NE(text.find("Long63.json: /components/0/next names \"Long64\""), std::string::npos);
        EXPECT_EQ(text.find("Long65.json"), std::string::npos) << "the chain stops at the bound";
    }
    fs::remove_all(dir);
}

} // namespace
