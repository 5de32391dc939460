// The executable as a script calls it: quiet unless asked (no info line, and no warning from the
// shipped data), everything with --verbose, and the bot's run writing every log it is given.
#include "tests/engine/prefs/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>
#include <sys/wait.h>

namespace {

using engine::testing::ReadBytes;

struct Ran {
    // Exit statuses run from 0 to 255, so -1 marks a command that did not end by exiting and
    // cannot match an expected code.
    int code = -1;
    std::string out, err;
};

// The shell sends both output streams to files in `folder`, and they are read back into strings,
// so a second run may overwrite the files without changing an earlier Ran. `args` is pasted in
// unquoted, and the shell splits it at spaces.
Ran RunGame(const engine::testing::TempFolder& folder, const std::string& args) {
    const std::string cmd = std::string(SWARMBOWL_BINARY_DIR) + "/swarmbowl " + args + " > " + (folder / "out.txt").string() +
                            " 2> " + (folder / "err.txt").string();
    const int status = std::system(cmd.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadBytes(folder / "out.txt"), ReadBytes(folder / "err.txt")};
}

// A final newline adds no empty entry: "a\nb\n" gives two lines and an empty text gives none, so
// the sizes checked below are line counts.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(Main, ABotsLevelPrintsNoLogLinesAndWritesTheSoundsStatesAndInputItIsAskedFor) {
    engine::testing::TempFolder folder;
    // Both runs of this test use these two paths, so the verbose run starts with whatever the
    // first one left there.
    const std::string store = " --prefs " + (folder / "p.sqlite3").string() + " --analytics " + (folder / "a.jsonl").string();
    Ran ran = RunGame(folder, "--headless --autoplay 1" + store + " --sound-log " + (folder / "sounds.log").string() + " --state-log " +
                              (folder / "states.log").string() + " --record " + (folder / "bot.input").string());
    ASSERT_EQ(ran.code, 0) << ran.err;
    EXPECT_NE(ran.out.find(" #1 "), std::string::npos) << ran.out;
    // rfind from position 0 can match only at the start, so a "[" further along the line is
    // accepted.
    for (const std::string& line : Lines(ran.err))
        EXPECT_NE(line.rfind("[", 0), 0u) << "no info line without --verbose, and no warning about the shipped data: " << line;

    const std::vector<std::string> sounds = Lines(ReadBytes(folder / "sounds.log"));
    ASSERT_GT(sounds.size(), 10u) << "the gates' pops, the pins, the shot";
    EXPECT_NE(ReadBytes(folder / "sounds.log").find(" win-jingle\n"), std::string::npos);
    EXPECT_GT(Lines(ReadBytes(folder / "states.log")).size(), 1000u) << "a line per frame of the level";
    EXPECT_NE(ReadBytes(folder / "bot.input").find(" press "), std::string::npos) << "the bot's finger, recorded";

    Ran verbose = RunGame(folder, "--headless --autoplay 1 --verbose" + store);
    ASSERT_EQ(verbose.code, 0) << verbose.err;
    for (const char* line : {"[info] FADE TO ", "[info] Analytics: ", "[info] Preferences: writing ", "[info] Preferences: saved "})
        EXPECT_NE(verbose.err.find(line), std::string::npos) << line;
}

TEST(Main, EachWritesOneLogPerRunNamedAfterTheLevelAndTheLine) {
    engine::testing::TempFolder folder;
    // With --each the --sound-log path is only a pattern: s.log becomes s-level01-careless.log and
    // s-level02-careless.log, while --analytics stays one file for both runs.
    Ran ran = RunGame(folder, "--headless --autoplay 2 --each --careless --analytics " + (folder / "a.jsonl").string() + " --sound-log " +
                              (folder / "s.log").string());
    ASSERT_EQ(ran.code, 0) << ran.err;
    for (const char* name : {"s-level01-careless.log", "s-level02-careless.log"})
        EXPECT_NE(ReadBytes(folder / name).find(" ball-pop\n"), std::string::npos) << name;
    EXPECT_FALSE(std::filesystem::exists(folder / "s.log"));
    EXPECT_FALSE(std::filesystem::exists(folder / "s-level01-good.log")) << "the good line is played only for --report";
    const std::string events = ReadBytes(folder / "a.jsonl");
    // The events number levels from 0 and the log names from 01, so Level0 here goes with level01
    // there.
    EXPECT_NE(events.find("\"progression\":\"Level0\""), std::string::npos) << "every run's events in the one file";
    EXPECT_NE(events.find("\"progression\":\"Level1\""), std::string::npos);
}

} // namespace

// A quick tap leaves the menu however short it is, and a script can wait for what it asked for:
// a wait that is never met ends the run with the line that waited.
TEST(Main, AQuickTapLeavesTheMenuAndAScriptWaitsForTheStateItNeeds) {
    struct Case {
        const char* tap;
        int code;
    };
    // Press and release on the same frame 60, or one frame apart, must both leave the menu. A move
    // without a press must not, so its wait runs out and the run exits with 2.
    for (const Case& c : {Case{"60 press 360 576\n60 release\n", 0}, Case{"60 press 360 576\n61 release\n", 0},
                          Case{"60 move 360 576\n", 2}}) {
        engine::testing::TempFolder folder;
        // The temporary stream closes at the end of this statement, so the script is complete on
        // disk before the game starts.
        std::ofstream(folder / "tap.input") << "0 wait state MAIN_MENU\n" << c.tap << "62 wait state GAME__WAITING 120\n";
        Ran ran = RunGame(folder, "--headless --input " + (folder / "tap.input").string() + " --prefs " + (folder / "p.sqlite3").string() +
                                      " --analytics " + (folder / "a.jsonl").string());
        EXPECT_EQ(ran.code, c.code) << c.tap << ran.err;
        if (c.code == 2) {
            EXPECT_NE(ran.err.find("tap.input:3: waited 120 frames for state GAME__WAITING; the game is in MAIN_MENU"), std::string::npos)
                << ran.err;
        }
    }
}
