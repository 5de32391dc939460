#include "engine/prefs/Preferences.h"

#include "TempFolder.h"
#include "engine/core/Log.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <thread>

namespace engine {
namespace {

// The child: writes and saves forever, reporting each counter value whose save returned.
// Every save changes four keys at once, so the parent can also see that a save is all or
// nothing.
[[noreturn]] void RunWriter(const std::filesystem::path& file, int reportFd) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    alarm(10); // never outlive a parent that failed to kill us
    Log::SetStderr(false);
    Preferences prefs(file);
    for (std::int32_t i = prefs.GetInt("counter") + 1;; ++i) {
        prefs.SetInt("counter", i);
        prefs.SetFloat("ratio", static_cast<float>(i) * 0.5f);
        prefs.SetString("label", fmt::format("value {}\n", i));
        prefs.SetInt(fmt::format("key_{}", i), i);
        if (!prefs.Save()) _exit(3);
        if (write(reportFd, &i, sizeof i) != sizeof i) _exit(4);
    }
}

// Every value reported before the kill, read back from the pipe after the child is gone.
std::int32_t LastReported(int readFd) {
    std::int32_t last = 0, value = 0;
    while (read(readFd, &value, sizeof value) == sizeof value) last = std::max(last, value);
    return last;
}

TEST(PreferencesKillTest, EverySavedValueSurvivesAKilledProcess) {
    Log::SetStderr(false);
    testing::TempFolder folder;
    const auto file = folder / "prefs.sqlite3";
    std::mt19937 random(20240601);
    std::uniform_int_distribution<int> delayMicros(0, 25000);

    std::int32_t known = 0; // the counter as read back after the previous round
    int killedWhileSaving = 0;
    for (int round = 0; round < 30; ++round) {
        SCOPED_TRACE(fmt::format("round {}", round));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            RunWriter(file, fds[1]);
        }
        close(fds[1]);
        // Wait for the writer's first finished save, so that the kill lands among saves however
        // slow a loaded machine makes the start of the process.
        std::int32_t first = 0;
        ASSERT_EQ(read(fds[0], &first, sizeof first), static_cast<ssize_t>(sizeof first));
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        const std::int32_t reported = std::max(first, LastReported(fds[0]));
        close(fds[0]);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself: " << status;
        if (reported > known) ++killedWhileSaving;

        LogCapture log;
        Preferences prefs(file);
        const std::int32_t counter = prefs.GetInt("counter");
        const std::int32_t floor = std::max(known, reported);
        // A save may have returned just before the kill without being reported.
        ASSERT_GE(counter, floor);
        ASSERT_LE(counter, floor + 1);
        EXPECT_EQ(prefs.GetFloat("ratio"), static_cast<float>(counter) * 0.5f);
        EXPECT_EQ(prefs.GetString("label"), counter ? fmt::format("value {}\n", counter) : "");
        for (std::int32_t i = 1; i <= counter; ++i)
            ASSERT_EQ(prefs.GetInt(fmt::format("key_{}", i)), i) << "key_" << i;
        EXPECT_FALSE(prefs.HasKey(fmt::format("key_{}", counter + 1)));
        EXPECT_EQ(log.Entries().size(), 0u) << "a killed writer leaves no damaged file";
        known = counter;
    }
    Log::SetStderr(true);
    // Not a vacuous pass: every round saved something before its kill, and the kills fell
    // among saves, not only between them.
    EXPECT_EQ(killedWhileSaving, 30);
    EXPECT_GT(known, 30);
}

} // namespace
} // namespace engine
