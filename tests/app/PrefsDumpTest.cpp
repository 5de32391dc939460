/*
 * Runs the built game with --prefs-dump on a file that is no database, then checks the exit code,
 * the single error line and that the folder holds nothing unexpected.
 */
#include "tests/engine/prefs/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/wait.h>

namespace {

std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

TEST(PrefsDump, ADamagedStoreIsReportedInOneLineWithExitTwoAndLeftAsItWas) {
    engine::testing::TempFolder folder;
    const auto store = folder / "prefs.sqlite3";
    // A SQLite database begins with a fixed header text, so a file of nothing but 'z' cannot be
    // read as one.
    std::ofstream(store, std::ios::binary) << std::string(5000, 'z');
    std::string cmd = std::string(SWARMBOWL_BINARY_DIR) + "/swarmbowl --prefs-dump --prefs " + store.string() + " > " +
                      (folder / "out.txt").string() + " 2> " + (folder / "err.txt").string();
    int status = std::system(cmd.c_str());
    EXPECT_EQ(WEXITSTATUS(status), 2);
    std::string err = Read(folder / "err.txt");
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_EQ(err.rfind("swarmbowl: cannot read the preferences store ", 0), 0u) << err;
    EXPECT_EQ(Read(store), std::string(5000, 'z'));
    // A journal, a backup copy or a fresh store left beside the damaged one would raise this count
    // above three.
    int files = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(folder.Path())) ++files;
    EXPECT_EQ(files, 3) << "the store, out.txt and err.txt: nothing moved aside or created";
}

} // namespace
