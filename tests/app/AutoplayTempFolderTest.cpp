// --each plays from stores in a temporary folder of its own, and leaves nothing of it behind on
// any way out: a level that never ends, SIGINT or SIGTERM in the middle of a level.
#include "tests/engine/prefs/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <vector>

extern char** environ;

namespace {

using engine::testing::ReadBytes;

// The game, started with `args` and TMPDIR set to `tmp`; its output goes to `log`.
pid_t Start(const std::vector<std::string>& args, const std::filesystem::path& tmp, const std::filesystem::path& log) {
    std::vector<std::string> env{"TMPDIR=" + tmp.string()};
    for (char** e = environ; *e; ++e)
        if (std::string(*e).rfind("TMPDIR=", 0) != 0) env.emplace_back(*e);
    std::vector<std::string> argv{std::string(SWARMBOWL_BINARY_DIR) + "/swarmbowl"};
    argv.insert(argv.end(), args.begin(), args.end());
    auto pointers = [](std::vector<std::string>& strings) {
        std::vector<char*> out;
        for (auto& s : strings) out.push_back(s.data());
        out.push_back(nullptr);
        return out;
    };
    auto argp = pointers(argv), envp = pointers(env);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&files, 1, 2);
    // With the signals' default handling, whatever this test runner was started ignoring (a
    // shell's background job ignores SIGINT), so that the game installs its own.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGINT);
    sigaddset(&defaults, SIGTERM);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    pid_t pid = -1;
    const int failed = posix_spawn(&pid, argp[0], &files, &attributes, argp.data(), envp.data());
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&files);
    return failed ? -1 : pid;
}

// The exit code, or 1000 and the signal's number when it was killed by one.
int Wait(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1000 + WTERMSIG(status);
}

// Everything under `dir`, which the game may be changing as it is listed.
std::vector<std::string> Entries(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    std::error_code ec;
    for (std::filesystem::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        names.push_back(it->path().lexically_relative(dir).string());
    return names;
}

// True once a level's store is in the bot's temporary folder: a level is being played.
bool StoreMade(const std::filesystem::path& tmp) {
    for (const std::string& name : Entries(tmp))
        if (name.find(".sqlite3") != std::string::npos) return true;
    return false;
}

TEST(AutoplayTempFolder, ARunThatFailsLeavesNoFolderBehind) {
    engine::testing::TempFolder folder;
    const auto data = folder / "data", tmp = folder / "tmp";
    std::filesystem::copy(SWARMBOWL_ASSETS_DIR, data, std::filesystem::copy_options::recursive);
    std::filesystem::create_directories(tmp);
    // Entry without its fullscreen tap target: the data reads cleanly, but no tap ever leaves the
    // menu, so the bot gives up after its idle limit (a level the rules let through plays to its
    // end, so it is the flow that is broken here).
    const auto entry = data / "scenes" / "Entry.json";
    auto doc = nlohmann::json::parse(ReadBytes(entry));
    for (auto& object : doc["objects"])
        if (object["name"] == "FullscreenInput") object["active"] = false;
    engine::testing::WriteBytes(entry, doc.dump());

    const pid_t pid = Start({"--headless", "--autoplay", "1", "--each", "--data", data.string()}, tmp, folder / "log.txt");
    ASSERT_GT(pid, 0);
    EXPECT_EQ(Wait(pid), 1) << ReadBytes(folder / "log.txt");
    EXPECT_NE(ReadBytes(folder / "log.txt").find("no level started"), std::string::npos) << ReadBytes(folder / "log.txt");
    EXPECT_EQ(Entries(tmp), std::vector<std::string>{});
}

TEST(AutoplayTempFolder, ASignalInTheMiddleOfALevelStopsTheBotAndLeavesNoFolderBehind) {
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        engine::testing::TempFolder folder;
        const auto tmp = folder / "tmp";
        std::filesystem::create_directories(tmp);
        const std::string analytics = (folder / "a.jsonl").string();
        const pid_t pid = Start({"--headless", "--autoplay", "20", "--each", "--analytics", analytics}, tmp, folder / "log.txt");
        ASSERT_GT(pid, 0);
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        while (!StoreMade(tmp) && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        const bool playing = StoreMade(tmp);
        kill(pid, signal);
        EXPECT_EQ(Wait(pid), 128 + signal) << ReadBytes(folder / "log.txt");
        ASSERT_TRUE(playing) << "no level's store appeared: " << ReadBytes(folder / "log.txt");
        EXPECT_NE(ReadBytes(folder / "log.txt").find("autoplay: stopped by SIG"), std::string::npos) << ReadBytes(folder / "log.txt");
        EXPECT_EQ(Entries(tmp), std::vector<std::string>{});
    }
}

} // namespace
