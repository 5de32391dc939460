// The bot plays levels headless with its finger only: the good line wins the first levels with
// the counts the level generator expects, the careless line loses where a level punishes it and
// replays the same level, and --each --report (through the game's own flow) writes one
// self-contained page.
#include "app/Registration.h"
#include "app/autoplay/Autoplay.h"
#include "app/autoplay/Report.h"
#include "app/autoplay/StandFlow.h"
#include "framework/persistence/Persist.h"
#include "framework/states/GameStateManager.h"
#include "tests/testkit/GameSession.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using app::autoplay::LevelResult;

// The bot's test stand on a fresh progress store.
struct Stand : testkit::GameSession {
    explicit Stand(const std::string& prefsName) : GameSession({.prefs = testkit::BuildPath(prefsName), .seed = 3}) {}
    std::vector<LevelResult> Play(int firstIndex, int attempts, bool careless) {
        app::autoplay::StandFlow flow(firstIndex);
        return app::autoplay::Play(engine(), flow, attempts, careless, options().frameTime);
    }
};

TEST(Autoplay, TheGoodLineWinsTheFirstLevelsWithTheCountsTheirDesignExpects) {
    Stand stand("autoplay_test_good.sqlite3");
    auto results = stand.Play(0, 3, false);
    ASSERT_EQ(results.size(), 3u);
    // The gates' best choices in order (scripts/trackgen/levels.py prints the same counts); these
    // levels have no pins or pits on the good line, so no ball is lost on the way.
    const int expected[] = {68, 79, 102};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(results[i].Line());
        EXPECT_EQ(results[i].index, i) << "a win moves on to the next level";
        EXPECT_TRUE(results[i].won);
        EXPECT_EQ(results[i].balls, expected[i]);
        EXPECT_EQ(results[i].pinsAll, 10);
        EXPECT_GE(results[i].pinsKnocked, 7) << "the shot goes straight at a big ball";
        EXPECT_GT(results[i].gameSeconds, 20);
        EXPECT_LT(results[i].gameSeconds, 45);
        ASSERT_FALSE(results[i].trace.empty());
        EXPECT_EQ(results[i].trace.front().second, 1) << "every level starts with one ball";
        EXPECT_EQ(results[i].trace.back().second, expected[i]);
    }
    EXPECT_EQ(results[0].Label(), "#1");
    EXPECT_EQ(results[0].name, "Level01");
}

TEST(Autoplay, TheCarelessLineLosesAPunishingLevelAndPlaysItAgain) {
    Stand stand("autoplay_test_careless.sqlite3");
    // Level 7 has a pit in the middle of the track right after its first gate pair.
    auto results = stand.Play(6, 2, true);
    ASSERT_EQ(results.size(), 2u);
    for (const auto& r : results) {
        SCOPED_TRACE(r.Line());
        EXPECT_EQ(r.index, 6) << "a loss replays the same level";
        EXPECT_FALSE(r.won);
        EXPECT_EQ(r.balls, 0);
        EXPECT_EQ(r.pinsKnocked, 0);
        EXPECT_EQ(r.trace.back().second, 0);
    }
    // The good line gets through the same pit.
    auto good = stand.Play(6, 1, false);
    EXPECT_TRUE(good.at(0).won) << good.at(0).Line();
}

TEST(Autoplay, EachWithAReportListsBothLinesOnOnePageWithoutScripts) {
    app::RegisterAllTypes();
    Orvane::GameStateManagement::GameStateManager::ResetStaticsForTests();
    Orvane::Persistence::Persist::ResetForTests();
    app::Options options;
    options.headless = true;
    options.autoplay = 2;
    options.autoplayEach = true;
    options.careless = true;
    options.reportFile = std::string(SWARMBOWL_BINARY_DIR) + "/autoplay-report.html";
    std::filesystem::remove(options.reportFile);
    std::ostringstream out;
    ASSERT_EQ(app::autoplay::RunAutoplay(options, out), 0) << out.str();
    std::istringstream lines(out.str());
    std::string line;
    std::vector<std::string> all;
    while (std::getline(lines, line)) all.push_back(line);
    ASSERT_EQ(all.size(), 4u) << out.str();  // two levels, the summary, the report's path
    EXPECT_NE(all[0].find("#1"), std::string::npos) << all[0];
    EXPECT_NE(all[0].find(" won "), std::string::npos) << "the first level forgives a careless line: " << all[0];
    EXPECT_NE(all[1].find("#2"), std::string::npos) << "the game itself picks the level after the one stored as won: " << all[1];
    EXPECT_NE(all[2].find("2 played, 2 won, 0 lost"), std::string::npos) << all[2];

    std::ifstream file(options.reportFile);
    std::stringstream page;
    page << file.rdbuf();
    const std::string html = page.str();
    EXPECT_EQ(html.find("<script"), std::string::npos);
    EXPECT_EQ(html.find("http://", html.find("<body")), html.find("http://www.w3.org/2000/svg", html.find("<body")))
        << "nothing is fetched from elsewhere";
    std::size_t charts = 0, lineCount = 0;
    for (std::size_t at = html.find("<svg"); at != std::string::npos; at = html.find("<svg", at + 1)) ++charts;
    for (std::size_t at = html.find("<polyline"); at != std::string::npos; at = html.find("<polyline", at + 1)) ++lineCount;
    EXPECT_EQ(charts, 2u);
    EXPECT_EQ(lineCount, 4u) << "the good and the careless line of each level";
    EXPECT_NE(html.find("Level02"), std::string::npos);
}

TEST(Autoplay, TheReportEscapesNamesAndDrawsAMissingLineAsNothing) {
    LevelResult r;
    r.index = 0;
    r.name = "<Level & Co>";
    r.won = true;
    r.trace = {{0, 1}, {1, 5}};
    const std::string html = app::autoplay::ReportHtml({r}, {});
    EXPECT_NE(html.find("&lt;Level &amp; Co&gt;"), std::string::npos);
    EXPECT_EQ(html.find("<Level &"), std::string::npos);
    std::size_t lines = 0;
    for (std::size_t at = html.find("<polyline"); at != std::string::npos; at = html.find("<polyline", at + 1)) ++lines;
    EXPECT_EQ(lines, 1u);
}

} // namespace
