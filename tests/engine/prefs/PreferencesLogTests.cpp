#include "engine/prefs/Preferences.h"

#include "TempFolder.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace engine {
namespace {

constexpr rlim_t FILE_LIMIT = 300 * 1024;  // a nearly full disk: no file may grow past this

// In a child process whose files may not pass FILE_LIMIT: many saves, one that cannot fit, then
// more saves. Exits with a code naming the first thing that went wrong.
[[noreturn]] void SaveOnALimitedDisk(const std::filesystem::path& file) {
    Log::SetStderr(false);
    std::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails with EFBIG instead
    rlimit limit{FILE_LIMIT, FILE_LIMIT};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(10);
    Preferences prefs(file);
    if (!prefs.IsPersistent()) _exit(11);
    // 200 saves of a 4 KB value: fine for the file, but a log that is never cut back passes the
    // limit long before the end.
    for (int i = 0; i < 200; ++i) {
        prefs.SetString("progress", std::string(4000, static_cast<char>('a' + i % 26)));
        prefs.SetInt("level", i);
        if (!prefs.Save()) _exit(20);
    }
    // A save too big for the space left fails, and must not leave the log holding that space.
    auto log = file;
    log += "-wal";
    auto logSize = [&log] {
        std::error_code ec;
        return std::filesystem::exists(log) ? std::filesystem::file_size(log, ec) : 0;
    };
    prefs.SetString("huge", std::string(FILE_LIMIT, 'h'));
    if (prefs.Save()) _exit(30);
    // On a shared disk the failed save's pages in the log would keep the space it took.
    if (logSize() > 128 * 1024) _exit(35);
    prefs.DeleteKey("huge");
    for (int i = 0; i < 50; ++i) {
        prefs.SetInt("level", 1000 + i);
        if (!prefs.Save()) _exit(40);
    }
    if (logSize() > 128 * 1024) _exit(50);
    _exit(0);
}

TEST(PreferencesLogTest, SavesKeepWorkingOnANearlyFullDiskAndAfterASaveThatDidNotFit) {
    testing::TempFolder folder;
    const auto file = folder / "prefs.sqlite3";
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) SaveOnALimitedDisk(file);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0) << "20: a save failed while the disk had room; 30: the huge save fit; 35: its log kept its space; "
                                         "40: saves after a failed one kept failing; 50: the log grew unbounded";
    Preferences prefs(file);
    EXPECT_EQ(prefs.GetInt("level"), 1049);
    EXPECT_FALSE(prefs.HasKey("huge"));
}

} // namespace
} // namespace engine
