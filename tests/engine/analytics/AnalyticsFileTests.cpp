/*
 * Appends analytics records to a file as one JSON object per line, reads them back, and checks
 * what happens when the file is cut short, malformed, missing or impossible to open. The fixture
 * gives each test its own folder and a way to look at the file twice over: as raw text, and
 * through the engine's reader. The last test writes through the module instead of the free
 * function and finds its record in the same kind of file.
 */
#include "engine/analytics/AnalyticsFile.h"
#include "engine/analytics/AnalyticsModule.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

namespace {

class AnalyticsFileTest : public ::testing::Test {
protected:
    // The folder carries the test's name, so tests running side by side do not share a file. The
    // "sub" folder is left uncreated, so the first append has to make it.
    void SetUp() override {
        dir = std::filesystem::path(SWARMBOWL_BINARY_DIR) / "test-analytics" /
              ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(dir);
        file = dir / "sub" / "analytics.jsonl";
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // The parameter z goes in before a on purpose: a writer that sorted its keys would put a first
    // and fail the comparisons. The fixed time lets the written line be compared exactly.
    static engine::AnalyticsRecord Make(const std::string& event, int n) {
        engine::AnalyticsRecord r;
        r.time = "2026-01-01T00:00:00.000Z";
        r.sink = "Firebase";
        r.event = event;
        r.parameters["z"] = n;
        r.parameters["a"] = "text";
        r.userId = "u";
        return r;
    }
    std::string Text() const {
        std::ifstream in(file, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Shortens each record to its event and its parameters as JSON. Warnings are dropped unless
    // the caller passes a list for them.
    std::vector<std::string> Read(std::vector<std::string>* warnings = nullptr) const {
        std::vector<std::string> out;
        for (const auto& r : engine::ReadAnalyticsFile(file, [&](const std::string& w) {
                 if (warnings) warnings->push_back(w);
             }))
            out.push_back(r.event + " " + r.parameters.dump());
        return out;
    }

    std::filesystem::path dir, file;
};

TEST_F(AnalyticsFileTest, RecordsComeBackInOrderWithTheirParametersInOrder) {
    ASSERT_TRUE(engine::AppendAnalyticsRecord(file, Make("one", 1)));
    ASSERT_TRUE(engine::AppendAnalyticsRecord(file, Make("two", 2)));
    // Compares the file byte for byte, which fixes the order of the keys and the newline after the
    // last record too.
    EXPECT_EQ(Text(), R"({"time":"2026-01-01T00:00:00.000Z","sink":"Firebase","event":"one","parameters":{"z":1,"a":"text"},"userId":"u"})"
                      "\n"
                      R"({"time":"2026-01-01T00:00:00.000Z","sink":"Firebase","event":"two","parameters":{"z":2,"a":"text"},"userId":"u"})"
                      "\n");
    EXPECT_EQ(Read(), (std::vector<std::string>{R"(one {"z":1,"a":"text"})", R"(two {"z":2,"a":"text"})"}));
}

TEST_F(AnalyticsFileTest, ACutLastLineIsSkippedWithAWarningAndTheNextEventStartsAFreshLine) {
    ASSERT_TRUE(engine::AppendAnalyticsRecord(file, Make("one", 1)));
    {
        // A process killed halfway through a line (or a disk that filled up).
        std::ofstream out(file, std::ios::app | std::ios::binary);
        // No newline follows, so a plain append would join the next record to this fragment and
        // lose both.
        out << R"({"time":"2026-01-01T00:00:00.000Z","sink":"Fire)";
    }
    std::vector<std::string> warnings;
    EXPECT_EQ(Read(&warnings), std::vector<std::string>{R"(one {"z":1,"a":"text"})"});
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("analytics.jsonl:2: not a complete analytics event; skipped"), std::string::npos) << warnings[0];

    ASSERT_TRUE(engine::AppendAnalyticsRecord(file, Make("three", 3)));
    warnings.clear();
    EXPECT_EQ(Read(&warnings), (std::vector<std::string>{R"(one {"z":1,"a":"text"})", R"(three {"z":3,"a":"text"})"}));
    EXPECT_EQ(warnings.size(), 1u);
}

// Of the four lines only the third is a record: the first is an array, the second has an array for
// its parameters, and the fourth lacks userId. Empty parameters and an empty userId are accepted,
// which leaves three warnings.
TEST_F(AnalyticsFileTest, LinesThatAreNotRecordsAreSkipped) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << "[1,2]\n"
                        << R"({"time":"t","sink":"s","event":"e","parameters":[],"userId":"u"})" << "\n"
                        << R"({"time":"t","sink":"s","event":"ok","parameters":{},"userId":""})" << "\n"
                        << R"({"time":"t","sink":"s","event":"e","parameters":{}})" << "\n";
    std::vector<std::string> warnings;
    EXPECT_EQ(Read(&warnings), std::vector<std::string>{"ok {}"});
    EXPECT_EQ(warnings.size(), 3u);
}

TEST_F(AnalyticsFileTest, AMissingFileHoldsNoRecordsAndIsNotCreated) {
    EXPECT_TRUE(Read().empty());
    EXPECT_FALSE(std::filesystem::exists(file));
    // Reading must not create the folder either.
    EXPECT_FALSE(std::filesystem::exists(file.parent_path()));
}

TEST_F(AnalyticsFileTest, AFileThatCannotBeWrittenIsLoggedAndTheGameGoesOn) {
    std::filesystem::create_directories(dir);
    // A plain file stands where the path needs a folder, so opening fails whatever permissions the
    // test runs with.
    std::ofstream(dir / "plain") << "x";
    engine::LogCapture log;
    EXPECT_FALSE(engine::AppendAnalyticsRecord(dir / "plain" / "analytics.jsonl", Make("one", 1)));
    EXPECT_TRUE(log.Contains("Analytics: cannot open", engine::LogLevel::Warning));
}

TEST_F(AnalyticsFileTest, TheModuleStampsTheTimeAndKeepsTheFileBesideThePreferences) {
    EXPECT_EQ(engine::AnalyticsPathBeside("/data/swarmbowl/prefs.sqlite3"), std::filesystem::path("/data/swarmbowl/analytics.jsonl"));
    engine::AnalyticsModule module(file);
    auto stamped = module.Record(Make("one", 1));
    EXPECT_TRUE(std::regex_match(stamped.time, std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z)"))) << stamped.time;
    auto records = engine::ReadAnalyticsFile(file, {});
    ASSERT_EQ(records.size(), 1u);
    // Record returns the record as it was written, so the caller's time and the file's agree.
    EXPECT_EQ(records[0].time, stamped.time);
}

} // namespace
