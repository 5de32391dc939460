// --state-log: a scripted run of the SwarmDemo track replayed many times logs the same states
// frame by frame; another seed logs others; a recording of a replay is the recording replayed.
#include "tests/engine/prefs/TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/wait.h>

namespace {

// A file that cannot be opened reads as an empty string.
std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// A finger held on the lower middle of the screen, swept left and right across the gates.
std::string ScriptedFinger() {
    std::string script = "5 press 360 900\n";
    // One sweep takes 2 * pi * 25, about 157 frames, so the moves cover nearly a whole one: x
    // reaches 480 near frame 39 and 240 near frame 118.
    for (int frame = 6; frame < 150; ++frame)
        script += std::to_string(frame) + " move " + std::to_string(360 + std::lround(120 * std::sin(frame / 25.0))) + " 900\n";
    return script + "150 release\n";
}

// Each Run is a new process, so no state in memory passes from one run to the next. The
// preferences and analytics files do stay in the folder between the runs of a test, so equal logs
// also mean that what earlier runs left there changes nothing.
class StateLogTest : public ::testing::Test {
protected:
    // Runs the SwarmDemo track headless on `input`; returns the exit status.
    int Run(const std::string& input, int seed, const std::string& stateLog, const std::string& record = "") {
        std::string cmd = std::string(SWARMBOWL_BINARY_DIR) + "/swarmbowl --headless --scene SwarmDemo --seed " +
                          std::to_string(seed) + " --input " + (folder / input).string() + " --state-log " +
                          (folder / stateLog).string() + " --prefs " + (folder / "prefs.sqlite3").string() +
                          " --analytics " + (folder / "analytics.jsonl").string() +
                          (record.empty() ? "" : " --record " + (folder / record).string()) + " > " +
                          (folder / "out.txt").string() + " 2>&1";
        int status = std::system(cmd.c_str());
        // A process ended by a signal gives -1; its WEXITSTATUS alone could read as 0 and pass for
        // success.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    engine::testing::TempFolder folder;
};

TEST_F(StateLogTest, AScriptedRunReplayedTwentyTimesLogsTheSameStatesAndAnotherSeedOthers) {
    std::ofstream(folder / "finger.input") << ScriptedFinger();
    ASSERT_EQ(Run("finger.input", 7, "first.log", "recorded.input"), 0) << Read(folder / "out.txt");
    const std::string first = Read(folder / "first.log");
    // The script lets go at frame 150, so a shorter log would not cover the whole gesture.
    ASSERT_GE(std::count(first.begin(), first.end(), '\n'), 150) << first.substr(0, 200);
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // prefix test.
    EXPECT_EQ(first.rfind("1 ", 0), 0u) << "a line per frame from the first: " << first.substr(0, 80);

    for (int i = 0; i < 20; ++i) {
        ASSERT_EQ(Run("recorded.input", 7, "replay.log"), 0) << Read(folder / "out.txt");
        ASSERT_EQ(Read(folder / "replay.log"), first) << "replay " << i << " went elsewhere";
    }
    // The input is the same as in the replays, so only the seed can account for a different log.
    ASSERT_EQ(Run("recorded.input", 8, "other.log"), 0);
    EXPECT_NE(Read(folder / "other.log"), first);
}

// Each run replays what the run before it recorded: finger to first, first to second, second to
// third. The comparisons start from the first recording, not from the handwritten script.
TEST_F(StateLogTest, ARecordingOfAReplayIsTheRecordingItReplays) {
    std::ofstream(folder / "finger.input") << ScriptedFinger();
    ASSERT_EQ(Run("finger.input", 7, "a.log", "first.input"), 0) << Read(folder / "out.txt");
    ASSERT_EQ(Run("first.input", 7, "b.log", "second.input"), 0) << Read(folder / "out.txt");
    ASSERT_EQ(Run("second.input", 7, "c.log", "third.input"), 0) << Read(folder / "out.txt");
    const std::string first = Read(folder / "first.input");
    // Missing recordings would all read as empty and compare equal, so the first must hold
    // something.
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(Read(folder / "second.input"), first);
    EXPECT_EQ(Read(folder / "third.input"), first);
    EXPECT_EQ(Read(folder / "b.log"), Read(folder / "a.log"));
    EXPECT_EQ(Read(folder / "c.log"), Read(folder / "a.log"));
}

// A window session from the menu into a level, its taps waiting for the states they need, is
// recorded with the frame times it really had; the recording replayed headless logs the same
// states from the first frame on, menus included.
TEST_F(StateLogTest, AWindowSessionFromTheMenuReplaysHeadlessFrameForFrame) {
    std::ofstream(folder / "menu.input") << "0 wait state MAIN_MENU\n"
                                            "5 press 90 160\n6 release\n"
                                            "6 wait state GAME__WAITING\n"
                                            "30 press 90 260\n31 release\n"
                                            "31 wait state GAME__PLAYING\n"
                                            "35 press 90 260\n";
    std::string drag;
    for (int frame = 36; frame < 100; ++frame) drag += std::to_string(frame) + " move " + std::to_string(60 + frame % 60) + " 260\n";
    std::ofstream(folder / "menu.input", std::ios::app) << drag << "100 release\n";
    const std::string binary = std::string(SWARMBOWL_BINARY_DIR) + "/swarmbowl";
    const std::string common = " --seed 5 --frames 240 --size 180x320 --analytics " + (folder / "analytics.jsonl").string() + " >> " +
                               (folder / "out.txt").string() + " 2>&1";
    // The GL driver of a window leaves allocations that no suppression can name (as in the test
    // executables, see TestMain.cpp): under the sanitizers the window's run checks no leaks; the
    // headless replay still does.
    const std::string window = "SDL_VIDEODRIVER=offscreen ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\" " + binary + " --input " + (folder / "menu.input").string() + " --record " +
                               (folder / "session.input").string() + " --state-log " + (folder / "window.log").string() +
                               " --prefs " + (folder / "window.sqlite3").string() + common;
    ASSERT_EQ(std::system(window.c_str()), 0) << Read(folder / "out.txt");
    const std::string replay = binary + " --headless --input " + (folder / "session.input").string() + " --state-log " +
                               (folder / "replay.log").string() + " --prefs " + (folder / "replay.sqlite3").string() + common;
    ASSERT_EQ(std::system(replay.c_str()), 0) << Read(folder / "out.txt");

    const std::string windowLog = Read(folder / "window.log");
    EXPECT_EQ(std::count(windowLog.begin(), windowLog.end(), '\n'), 240);
    EXPECT_EQ(Read(folder / "replay.log"), windowLog);
    // The session did reach the level: its start is in both stores.
    for (const char* store : {"window.sqlite3", "replay.sqlite3"}) {
        const std::string dump = binary + " --prefs-dump --prefs " + (folder / store).string() + " > " + (folder / "dump.txt").string();
        ASSERT_EQ(std::system(dump.c_str()), 0);
        EXPECT_NE(Read(folder / "dump.txt").find("Release_LevelStartsAmount_0\tint\t1"), std::string::npos) << store << ":\n"
                                                                                                         << Read(folder / "dump.txt");
    }
}

} // namespace
