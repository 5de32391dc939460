// The bot plays every shipped level: the good line must win each one, and the careless line,
// which never steers, must lose at least a quarter of them, so that a level changed into one the
// good line cannot win, or one that needs no steering, fails here with its name.
#include "tests/engine/prefs/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <regex>
#include <sstream>
#include <sys/wait.h>

namespace {

struct Level {
    std::string name, line;
    bool won = false;
};

class ShippedLevels : public ::testing::Test {
protected:
    // `--autoplay N --each` over the whole collection; one entry per level line it printed.
    std::vector<Level> PlayEach(bool careless) {
        const std::string out = (folder / "out.txt").string();
        const std::string cmd = std::string(SWARMBOWL_BINARY_DIR) + "/swarmbowl --headless --autoplay 1000 --each --seed 1" +
                                (careless ? " --careless" : "") + " --analytics " + (folder / "analytics.jsonl").string() + " > " + out + " 2> " +
                                (folder / "err.txt").string();
        const int status = std::system(cmd.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << Read("err.txt");
        // "  6  #7   Level07   lost     0 balls   0/10 pins    7.0 s"
        const std::regex line(R"(^\s*\d+\s+#\d+\s+(\S+)\s+(won|lost)\s)");
        std::vector<Level> levels;
        std::istringstream text(Read("out.txt"));
        for (std::string l; std::getline(text, l);)
            if (std::smatch m; std::regex_search(l, m, line)) levels.push_back({m[1], l, m[2] == "won"});
        return levels;
    }
    std::string Read(const char* name) {
        std::ifstream in(folder / name);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // The level names of the shipped collection, in its order.
    static std::vector<std::string> Shipped() {
        std::ifstream in(std::filesystem::path(SWARMBOWL_ASSETS_DIR) / "levels" / "Levels.json");
        const auto doc = nlohmann::json::parse(in);
        return doc.at("components").at(0).at("levels").get<std::vector<std::string>>();
    }
    // The bot played each shipped level once, in the collection's order.
    static void ExpectEveryShippedLevel(const std::vector<Level>& levels) {
        std::vector<std::string> played;
        for (const Level& level : levels) played.push_back(level.name);
        EXPECT_EQ(played, Shipped());
    }
    engine::testing::TempFolder folder;
};

TEST_F(ShippedLevels, TheGoodLineWinsEveryOne) {
    const auto levels = PlayEach(false);
    ExpectEveryShippedLevel(levels);
    for (const Level& level : levels) EXPECT_TRUE(level.won) << level.name << " is lost on the good line: " << level.line;
}

TEST_F(ShippedLevels, TheCarelessLineLosesAtLeastAQuarter) {
    const auto levels = PlayEach(true);
    ExpectEveryShippedLevel(levels);
    ASSERT_FALSE(levels.empty());
    std::size_t lost = 0;
    std::string won;
    for (const Level& level : levels) {
        lost += !level.won;
        if (level.won) won += " " + level.name;
    }
    EXPECT_GE(lost * 4, levels.size()) << "only " << lost << " of " << levels.size() << " lost without steering; won:" << won;
}

} // namespace
