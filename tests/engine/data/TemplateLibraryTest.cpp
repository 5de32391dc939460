/*
 * Writes small JSON template files into a temporary folder and loads them through the template
 * library, to pin down which folder wins, which file names count, how deep templates may name
 * templates, and when a named template is read. Every test makes its folders first, then opens a
 * TestContext on them in an inner block, so the context is gone before the folder is removed.
 * Library calls report into a DataProblems list that often spans several calls, so its size also
 * shows that the successful ones added nothing.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/TemplateLibrary.h"
#include "engine/data/TypeRegistry.h"
#include "tests/support/TestContext.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace {

// Lets a template file name another template, which is what the chain and first-use tests are
// built from.
class Chained : public engine::Component {
public:
    // Filled from the JSON field "next", a template name or null. Its root member is the reference
    // that loads the named template on demand.
    engine::TemplateRef next;
};

// Gate is in both folders with a different name inside each file, so the name of the loaded object
// tells which file won. Level01 is only in levels/ and shows the fallback.
TEST(TemplateLibrary, FindsTemplatesInPrefabsFirstThenInLevels) {
    namespace fs = std::filesystem;
    // The process id keeps test processes running at the same time out of each other's folders.
    fs::path dir = fs::temp_directory_path() / ("swarm-templates-" + std::to_string(::getpid()));
    fs::create_directories(dir / "prefabs");
    fs::create_directories(dir / "levels");
    // The stream is a temporary, so the file is flushed and closed by the end of the statement,
    // before the library can look at it.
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
        // The list was shared with the two successful calls above, so a size of 1 also means they
        // reported nothing.
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_EQ(problems[0].message, "no such template file (nor in levels/)");
        // The folders were listed at the first look; files written since are found all the same.
        write(dir / "prefabs" / "Nowhere.json", "Written");
        write(dir / "levels" / "Later.json", "Later");
        // This name failed a moment ago. A miss must not be remembered, or the new file would stay
        // invisible.
        engine::GameObject* written = ctx.engine().templates().Get("Nowhere", &problems);
        ASSERT_NE(written, nullptr);
        EXPECT_EQ(written->name(), "Written");
        EXPECT_TRUE(ctx.engine().templates().Exists("Later", &problems));
        EXPECT_EQ(problems.size(), 1u);
    }
    fs::remove_all(dir);
}

TEST(TemplateLibrary, OnlyJsonFilesOfTheFoldersAreTemplates) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("swarm-template-names-" + std::to_string(::getpid()));
    // Creates a directory whose name ends in .json: the extension alone must not make a template.
    fs::create_directories(dir / "prefabs" / "Folder.json");
    fs::create_directories(dir / "levels");
    std::ofstream(dir / "prefabs" / "Gate.json.bak") << R"({"name": "Backup"})";
    std::ofstream(dir / "levels" / "Level01.json") << R"({"name": "Level01"})";
    {
        testing_support::TestContext ctx(dir);
        engine::TemplateLibrary& templates = ctx.engine().templates();
        // Each name gets a fresh list, because each must report exactly one problem of its own.
        for (const char* name : {"Folder", "Gate"}) {
            engine::DataProblems problems;
            EXPECT_FALSE(templates.Exists(name, &problems)) << name;
            ASSERT_EQ(problems.size(), 1u) << name;
        }
        engine::DataProblems problems;
        // A level written after the folders were first listed is found all the same.
        engine::GameObject* level = templates.Get("Level01", &problems);
        ASSERT_NE(level, nullptr) << engine::FormatProblems(problems);
        EXPECT_EQ(level->name(), "Level01");
        std::ofstream(dir / "levels" / "Level02.json") << R"({"name": "Level02", "children": [{"name": "Piece"}]})";
        engine::GameObject* next = templates.Get("Level02", &problems);
        ASSERT_NE(next, nullptr) << engine::FormatProblems(problems);
        EXPECT_EQ(next->transform().childCount(), 1);
        // The same pointer comes back, so a loaded template is kept and handed out again, also
        // after another one was loaded.
        EXPECT_EQ(templates.Get("Level01"), level);
    }
    fs::remove_all(dir);
}

TEST(TemplateLibrary, AChainOfTemplatesNamingTemplatesIsBoundedAndReportedLinkByLink) {
    namespace fs = std::filesystem;
    // The type must be known before a file that uses it is read. Each test using Chained registers
    // it itself, so either can run alone.
    engine::TypeRegistry::Instance().Register<Chained>("Chained").Field("next", &Chained::next);
    fs::path dir = fs::temp_directory_path() / ("swarm-template-chain-" + std::to_string(::getpid()));
    fs::create_directories(dir / "prefabs");
    // T0 names T1, which names T2, ...; the last one names nothing.
    auto writeChain = [&](const std::string& prefix, int length) {
        for (int i = 0; i < length; ++i) {
            // The quotes are part of the value so that null can be written bare. With length 60,
            // Fine0 gets "Fine1" and Fine59 gets null.
            std::string next = i + 1 < length ? "\"" + prefix + std::to_string(i + 1) + "\"" : "null";
            std::ofstream(dir / "prefabs" / (prefix + std::to_string(i) + ".json"))
                << R"({"name": "n", "components": [{"type": "Chained", "next": )" << next << "}]}";
        }
    };
    writeChain("Long", 2000);  // deep enough to run the reader out of stack when unbounded
    // 60 files stay under the bound of 64, so this chain must load without a problem.
    writeChain("Fine", 60);
    {
        testing_support::TestContext ctx(dir);
        // Eager, as a check of every data file reads them: each template loads the next one.
        ctx.engine().templates().SetEagerReferences(true);
        engine::DataProblems problems;
        EXPECT_NE(ctx.engine().templates().Get("Fine0", &problems), nullptr);
        EXPECT_TRUE(problems.empty()) << engine::FormatProblems(problems);

        EXPECT_EQ(ctx.engine().templates().Get("Long0", &problems), nullptr);
        // The failure at the bound comes back through every link, yet must arrive as one problem
        // and not one per file.
        ASSERT_EQ(problems.size(), 1u) << engine::FormatProblems(problems);
        const std::string text = problems[0].ToString();
        EXPECT_NE(text.find("Long0.json: /components/0/next: templates name templates deeper than 64 levels: "),
                  std::string::npos) << text.substr(0, 300);
        EXPECT_NE(text.find("Long0.json: /components/0/next names \"Long1\" -> "), std::string::npos);
        // Counting from Long0, Long63 is the 64th file, and the name it holds is the last link
        // reported.
        EXPECT_NE(text.find("Long63.json: /components/0/next names \"Long64\""), std::string::npos);
        EXPECT_EQ(text.find("Long65.json"), std::string::npos) << "the chain stops at the bound";
    }
    fs::remove_all(dir);
}

TEST(TemplateLibrary, ANamedTemplateLoadsAtItsFirstUseAndABadOneIsLoggedWithTheFieldThatNamedIt) {
    namespace fs = std::filesystem;
    engine::TypeRegistry::Instance().Register<Chained>("Chained").Field("next", &Chained::next);
    fs::path dir = fs::temp_directory_path() / ("swarm-template-lazy-" + std::to_string(::getpid()));
    fs::create_directories(dir / "prefabs");
    // The second argument is raw JSON, so callers supply the quotes around a template name.
    auto write = [&](const char* name, const std::string& next) {
        std::ofstream(dir / "prefabs" / (std::string(name) + ".json"))
            << R"({"name": ")" << name << R"(", "components": [{"type": "Chained", "next": )" << next << "}]}";
    };
    write("Head", "\"Middle\"");
    write("Middle", "\"Broken\"");
    // The file exists, so naming it passes, but its component type is not registered, so reading
    // it fails.
    std::ofstream(dir / "prefabs" / "Broken.json") << R"({"name": "Broken", "components": [{"type": "Nope"}]})";
    write("Lost", "\"Nowhere\"");
    {
        testing_support::TestContext ctx(dir);
        engine::TemplateLibrary& library = ctx.engine().templates();
        engine::DataProblems problems;
        engine::GameObject* head = library.Get("Head", &problems);
        ASSERT_NE(head, nullptr);
        EXPECT_TRUE(problems.empty()) << engine::FormatProblems(problems);
        // Only the file of the next one had to exist; it is read when asked for.
        const engine::TemplateRef& toMiddle = head->GetComponent<Chained>()->next;
        EXPECT_TRUE(toMiddle.root.Pending());
        EXPECT_FALSE(library.IsLoaded("Middle"));
        engine::GameObject* middle = toMiddle.root.Get();
        ASSERT_NE(middle, nullptr);
        EXPECT_EQ(middle->name(), "Middle");
        // Loading Middle leaves its own reference unread: each use loads one link only.
        EXPECT_FALSE(library.IsLoaded("Broken"));

        // A template whose contents are bad: null, and one error naming the field that named it.
        engine::LogCapture log;
        const engine::TemplateRef& toBroken = middle->GetComponent<Chained>()->next;
        EXPECT_EQ(toBroken.root.Get(), nullptr);
        EXPECT_FALSE(toBroken);
        // The reference was used twice above, by Get and by the bool test, and still logs a single
        // error.
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
        EXPECT_TRUE(log.Contains("Middle.json: /components/0/next: template \"Broken\" cannot be used", engine::LogLevel::Error));

        // A name with no file at all is a problem as it is read, as before.
        EXPECT_EQ(library.Get("Lost", &problems), nullptr);
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_NE(problems[0].ToString().find("Lost.json: /components/0/next: template \"Nowhere\" cannot be used"),
                  std::string::npos) << problems[0].ToString();

        // Eager references (a check of every data file) find the bad contents at once.
        library.SetEagerReferences(true);
        // Drops the problem left by Lost, so that the count below belongs to the eager load alone.
        problems.clear();
        // Names Broken just as Middle does, but now the load itself fails. The text has no file,
        // so the problem starts with the plain name "Eager".
        EXPECT_EQ(library.AddFromText("Eager", R"({"name": "Eager", "components": [{"type": "Chained", "next": "Broken"}]})",
                                      &problems),
                  nullptr);
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_NE(problems[0].ToString().find("Eager: /components/0/next: template \"Broken\" cannot be used"),
                  std::string::npos) << problems[0].ToString();
    }
    fs::remove_all(dir);
}

} // namespace
