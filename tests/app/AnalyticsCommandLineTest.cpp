// The analytics file through the game's own wiring: where it lives, what the entry scene reports
// into it, and --analytics-dump.
#include "app/AnalyticsDump.h"
#include "app/CommandLine.h"
#include "app/Modules.h"
#include "app/Registration.h"
#include "engine/analytics/AnalyticsFile.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "publisher/GameAnalyticsSDK.h"
#include "publisher/LevelReport.h"
#include "publisher/PubSDK.h"
#include "publisher/fps/FPSCounter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// The tests here run the game's own option parsing, modules and entry scene, then read the
// analytics file back through the dump. Each test gets a folder of its own under the build folder,
// named after the running test. The state that PubSDK and FPSCounter keep outside the engine is
// reset before and after each test, so one test's events and frame figures cannot reach the next.
// The main test needs its order: the engine must be gone before the file is damaged and dumped.
class AnalyticsCommandLine : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::path(SWARMBOWL_BINARY_DIR) / "test-app-analytics" /
              ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // A run that was killed never reached TearDown, so leftovers are cleared here too; a
        // folder that does not exist is no error.
        std::filesystem::remove_all(dir);
        Publisher::PubSDK::ResetForTests();
        FPSCounter::ResetForTests();
    }
    void TearDown() override {
        std::filesystem::remove_all(dir);
        Publisher::PubSDK::ResetForTests();
        FPSCounter::ResetForTests();
    }
    static app::Options Parse(std::vector<const char*> args) {
        // The parser takes arguments in the form main receives them, so the program name has to
        // come first.
        args.insert(args.begin(), "swarmbowl");
        auto parsed = app::ParseCommandLine(static_cast<int>(args.size()), args.data());
        EXPECT_FALSE(parsed.exitCode.has_value());
        return parsed.options;
    }
    std::filesystem::path dir;
};

TEST_F(AnalyticsCommandLine, TheFileLivesBesideThePreferencesUnlessNamed) {
    const std::string prefs = (dir / "p" / "prefs.sqlite3").string();
    const std::string named = (dir / "elsewhere.jsonl").string();
    // With no --analytics, the path follows the folder of --prefs, here "p", and not the working
    // directory.
    EXPECT_EQ(app::AnalyticsPath(Parse({"--prefs", prefs.c_str()})), dir / "p" / "analytics.jsonl");
    app::Options o = Parse({"--prefs", prefs.c_str(), "--analytics", named.c_str(), "--analytics-dump"});
    EXPECT_TRUE(o.analyticsDump);
    EXPECT_EQ(app::AnalyticsPath(o), std::filesystem::path(named));
}

TEST_F(AnalyticsCommandLine, TheEntrySceneReportsLevelsIntoTheFileAndTheDumpPrintsThem) {
    app::RegisterAllTypes();
    app::Options options;
    options.headless = true;
    // The analytics file is left unnamed, so the events land beside this store, in the file opened
    // below.
    options.prefsFile = (dir / "prefs.sqlite3").string();
    {
        engine::EngineConfig config;
        config.dataDir = options.dataDir;
        // The engine lives only in this block, so it is destroyed before the file is extended and
        // read.
        engine::Engine engine(config);
        app::AddEngineModules(engine, options);
        engine.sceneManager().LoadScene("Entry");
        // Steps of 1/60 second match the 60 expected below for the average and both percentiles.
        for (int i = 0; i < 10; ++i) engine.Step(1.0f / 60);
        ASSERT_TRUE(Publisher::PubSDK::Initialized());
        EXPECT_EQ(engine.time().targetFrameRate(), 60);
        // What the gameplay flow does at a level's start and end.
        Publisher::GameAnalyticsSDK::NewProgressionEvent(Publisher::GAProgressionStatus::Start, "Level0");
        Publisher::LevelReport::PostLevelStart(0);
        // The values change on their way to the file: false is expected as "fail" and 3.2 seconds
        // as 3.
        Publisher::LevelReport::PostLevelFinished(0, false, 3.2f);
        Publisher::GameAnalyticsSDK::NewProgressionEvent(Publisher::GAProgressionStatus::Fail, "Level0");
    }
    const auto file = dir / "analytics.jsonl";
    ASSERT_TRUE(std::filesystem::exists(file));
    {
        std::ofstream cut(file, std::ios::app);
        cut << R"({"time":"2026)";
    }
    std::ostringstream out, err;
    EXPECT_EQ(app::DumpAnalytics(options, out, err), 0);
    std::vector<std::string> lines;
    std::istringstream in(out.str());
    for (std::string line; std::getline(in, line);) {
        // time, sink, event, parameters, user id
        auto first = line.find('\t');
        auto last = line.rfind('\t');
        // A line with one tab or none gives equal positions, and the length computed below would
        // then wrap around.
        ASSERT_NE(first, last) << line;
        EXPECT_EQ(line.substr(last + 1), Publisher::PubSDK::UserId());
        // Drops the time, which differs from run to run, and the user id checked above. What stays
        // is sink, event and parameters, such as "Firebase\tlevel_start\t{...}".
        lines.push_back(line.substr(first + 1, last - first - 1));
    }
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "GameAnalytics\tprogression\t{\"status\":\"Start\",\"progression\":\"Level0\"}",
                         "Firebase\tlevel_start\t{\"level_id\":\"0\"}",
                         "Firebase\tlevel_finished\t{\"level_id\":\"0\",\"result\":\"fail\",\"time\":3,\"soft_c\":0,"
                         "\"fps_avg\":60,\"fps_perc_1\":60,\"fps_perc_5\":60}",
                         "GameAnalytics\tprogression\t{\"status\":\"Fail\",\"progression\":\"Level0\"}",
                     }));
    EXPECT_NE(err.str().find("analytics.jsonl:5: not a complete analytics event; skipped"), std::string::npos) << err.str();
}

TEST_F(AnalyticsCommandLine, DumpingAMissingFilePrintsNothingAndCreatesNothing) {
    app::Options options;
    options.analyticsFile = (dir / "none" / "analytics.jsonl").string();
    std::ostringstream out, err;
    // A file that was never written counts as an empty one: success, no output, and not even its
    // folder is made.
    EXPECT_EQ(app::DumpAnalytics(options, out, err), 0);
    EXPECT_EQ(out.str(), "");
    EXPECT_FALSE(std::filesystem::exists(dir / "none"));
}

} // namespace
