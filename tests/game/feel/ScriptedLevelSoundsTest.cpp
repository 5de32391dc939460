// A scripted finger plays the SwarmDemo track to a win with the sound log on; the names in the log
// must come in the order the run makes them, and the pops must stay a flourish.
#include "FeelRun.h"

#include "engine/core/Log.h"
#include "engine/prefs/Preferences.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <vector>

namespace {

struct Line {
    float time = 0;
    std::string name;
};

std::vector<Line> ReadLog(const std::string& path) {
    std::vector<Line> out;
    std::ifstream in(path);
    std::string text;
    while (std::getline(in, text)) {
        std::istringstream s(text);
        Line l;
        s >> l.time >> l.name;
        EXPECT_FALSE(l.name.empty()) << "a line is time and name: '" << text << "'";
        out.push_back(l);
    }
    return out;
}

int IndexOf(const std::vector<Line>& lines, const std::string& name, int from = 0) {
    for (int i = from; i < static_cast<int>(lines.size()); ++i)
        if (lines[i].name == name) return i;
    return -1;
}

TEST(ScriptedLevelSounds, AWonRunPopsKnocksWhooshesChargesBoomsAndJinglesInThatOrder) {
    engine::LogCapture capture;
    const std::string logPath = testkit::BuildPath("feel-sounds.log");
    const std::string prefs = testkit::BuildPath("feel_sounds_test_prefs.sqlite3");
    std::remove(prefs.c_str());
    {
        feel_test::FeelRun run(prefs, {0, 0}, logPath);
        ASSERT_TRUE(run.PlayToWin());
        run.Step(30);
    }
    std::vector<Line> lines = ReadLog(logPath);
    ASSERT_FALSE(lines.empty());

    // The order of the run: the first gate's pops, the trampoline's whoosh before the pit, the
    // pins' knocks after it, then the charge, the boom and the jingle.
    const int pop = IndexOf(lines, "ball-pop");
    const int whoosh = IndexOf(lines, "trampoline-whoosh");
    const int knock = IndexOf(lines, "pin-knock", std::max(whoosh, 0));
    const int charge = IndexOf(lines, "shot-charge");
    const int boom = IndexOf(lines, "shot-boom");
    const int jingle = IndexOf(lines, "win-jingle");
    ASSERT_GE(pop, 0);
    EXPECT_LT(pop, whoosh);
    EXPECT_LT(whoosh, knock);
    EXPECT_LT(knock, charge);
    EXPECT_LT(charge, boom);
    EXPECT_LT(boom, jingle);
    EXPECT_EQ(IndexOf(lines, "loss-sting"), -1) << "a won run has no loss sting";
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const Line& l) { return l.name == "win-jingle"; }), 1);
    EXPECT_NE(IndexOf(lines, "pin-knock", boom), -1) << "the giant pins knock too";

    // Rate limits: the swarm grows from 1 to 48 balls, but a gate is a flourish of a few pops
    // spaced out, and a swarm crossing the trampoline ball by ball is one whoosh or two.
    std::vector<float> pops;
    for (const Line& l : lines)
        if (l.name == "ball-pop") pops.push_back(l.time);
    EXPECT_LE(pops.size(), 1u + 3u * 5u) << "at most five pops for each of the three gates, and the first ball's";
    EXPECT_GE(pops.size(), 4u);
    for (std::size_t i = 1; i < pops.size(); ++i) EXPECT_GE(pops[i] - pops[i - 1], 0.05f) << "pops " << i - 1 << " and " << i;
    const auto whooshes = std::count_if(lines.begin(), lines.end(), [](const Line& l) { return l.name == "trampoline-whoosh"; });
    EXPECT_GE(whooshes, 1);
    EXPECT_LE(whooshes, 3);
    for (std::size_t i = 1; i < lines.size(); ++i) EXPECT_GE(lines[i].time, lines[i - 1].time) << "lines in time order";
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 0);
}

TEST(ScriptedLevelSounds, SoundOffSilencesEverySound) {
    const std::string logPath = testkit::BuildPath("feel-sounds-off.log");
    const std::string prefs = testkit::BuildPath("feel_sounds_off_prefs.sqlite3");
    std::remove(prefs.c_str());
    engine::Preferences(prefs).SetInt("settings.sound", 0);  // saved as the store closes
    {
        feel_test::FeelRun run(prefs, {0, 0}, logPath);
        run.RunUntil([&] { return run.swarm().BallCount() > 10; }, 60 * 10, [&] { run.Steer(); });
    }
    EXPECT_TRUE(ReadLog(logPath).empty());
}

} // namespace
