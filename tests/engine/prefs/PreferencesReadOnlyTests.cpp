/*
 * Checks that PreferencesStorage::ReadOnly loads a store, or reports why it can't, without
 * touching the disk. Each test takes a Snapshot of the folder, reads, and compares with a second
 * Snapshot, which catches new side files as well as changed bytes.
 */
#include "engine/prefs/PreferencesStorage.h"

#include "TempFolder.h"
#include "engine/core/Log.h"
#include "engine/prefs/Preferences.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

namespace engine {
namespace {

// Every file of the folder with its bytes: what a reader must leave exactly as it found.
std::map<std::string, std::string> Snapshot(const std::filesystem::path& folder) {
    // Keyed by file name, so the order in which the directory is listed doesn't affect the
    // comparison.
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        files[entry.path().filename().string()] = bytes.str();
    }
    return files;
}

TEST(PreferencesReadOnlyTest, ReadsAStoreAndLeavesEveryFileAsItWas) {
    testing::TempFolder folder;
    const auto file = folder / "prefs.sqlite3";
    {
        Preferences prefs(file);
        prefs.SetInt("level", 7);
        prefs.SetString("name", "pat");
        ASSERT_TRUE(prefs.Save());
    }
    // Taken after the writing store has closed, so that its own work on closing can't be mistaken
    // for a change by the reader.
    const auto before = Snapshot(folder.Path());
    PreferenceMap values;
    std::string error;
    ASSERT_TRUE(PreferencesStorage::ReadOnly(file, values, error)) << error;
    EXPECT_EQ(std::get<std::int32_t>(values.at("level")), 7);
    EXPECT_EQ(std::get<std::string>(values.at("name")), "pat");
    EXPECT_EQ(Snapshot(folder.Path()), before) << "no log, no shared memory file, no change";
}

TEST(PreferencesReadOnlyTest, AFileItCannotReadIsReportedAndLeftAlone) {
    Log::SetStderr(false);
    testing::TempFolder folder;
    // The truncated case is 116 bytes: the 16 byte SQLite signature with its final NUL, then 100
    // zeros. The explicit length 16 is needed, as a plain C string would stop before the NUL.
    const struct {
        const char* name;
        std::string bytes;
        bool readable;
    } cases[] = {
        {"garbage.sqlite3", std::string(8192, 'x'), false},
        {"truncated.sqlite3", std::string("SQLite format 3\0", 16) + std::string(100, '\0'), false},
        {"empty.sqlite3", "", true},  // a store that holds nothing yet
    };
    for (const auto& c : cases) {
        std::ofstream(folder / c.name, std::ios::binary) << c.bytes;
        // Files of earlier passes stay in the folder, so this also shows that reading one file
        // leaves its neighbours alone.
        const auto before = Snapshot(folder.Path());
        PreferenceMap values;
        std::string error;
        EXPECT_EQ(PreferencesStorage::ReadOnly(folder / c.name, values, error), c.readable) << c.name;
        if (!c.readable) {
            EXPECT_FALSE(error.empty()) << c.name;
        }
        EXPECT_TRUE(values.empty()) << c.name;
        EXPECT_EQ(Snapshot(folder.Path()), before) << c.name << " was changed";
    }
    PreferenceMap values;
    std::string error;
    EXPECT_FALSE(PreferencesStorage::ReadOnly(folder / "missing.sqlite3", values, error));
    // SQLite's default open would create the missing file, so a failed result alone wouldn't prove
    // that nothing was written.
    EXPECT_FALSE(std::filesystem::exists(folder / "missing.sqlite3"));
    Log::SetStderr(true);
}

} // namespace
} // namespace engine
