/*
 * Gives Preferences files that are damaged, foreign or partly unreadable and checks what survives.
 * A file that can't be used must be moved aside with its bytes intact, with one warning, and
 * replaced by a working store; a bad row costs just its own key. The fixture makes the files,
 * through Preferences itself or through raw SQLite, and finds the moved ones by name. Stores are
 * closed by scope before the file is inspected or opened again.
 */
#include "engine/prefs/Preferences.h"

#include "TempFolder.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <random>

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

// Public: the case table below builds files through it.
class PreferencesStorageTest : public ::testing::Test {
public:
    // Warnings are expected in these tests, so they are kept off stderr; the destructor turns the
    // output back on for other tests.
    PreferencesStorageTest() { Log::SetStderr(false); }
    ~PreferencesStorageTest() override { Log::SetStderr(true); }

    // Files that sit beside the store under a moved-aside name.
    std::vector<fs::path> MovedAside() const {
        std::vector<fs::path> moved;
        for (const auto& entry : fs::directory_iterator(folder.Path())) {
            const std::string name = entry.path().filename().string();
            // Side files share the prefix of the file they belong to. Without the suffix checks,
            // one moved store with a log would count as two.
            if (name.starts_with("prefs.sqlite3.corrupt-") && !name.ends_with("-wal") &&
                !name.ends_with("-shm"))
                moved.push_back(entry.path());
        }
        // Directory order is unspecified; sorting lets a test rely on which file is moved[0].
        std::sort(moved.begin(), moved.end());
        return moved;
    }

    // A real store holding enough to span many pages, closed cleanly.
    void WriteStore(int keys) {
        Preferences prefs(file);
        // Each value is 200 bytes of one letter, going round the alphabet: key_0 holds 'a', key_25
        // 'z' and key_26 'a' again. With 400 keys that is 80000 bytes of values alone, so cutting
        // the file in half loses real content.
        for (int i = 0; i < keys; ++i)
            prefs.SetString("key_" + std::to_string(i), std::string(200, char('a' + i % 26)));
        ASSERT_TRUE(prefs.Save());
    }

    // Opens the file directly, past Preferences, to build states that its setters wouldn't
    // produce. sqlite3_open creates a missing file, which the cases starting from an empty folder
    // depend on.
    void RunSql(const char* sql) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
        sqlite3_close(db);
    }

    TempFolder folder;
    // Must stay below folder: members are initialised in declaration order, and this path is built
    // from it.
    fs::path file = folder / "prefs.sqlite3";
};

std::string RandomBytes(std::size_t count) {
    // The fixed seed gives the same bytes on every run, so a failure can be repeated.
    std::mt19937 random(7);
    std::string bytes(count, '\0');
    for (char& c : bytes) c = static_cast<char>(random());
    return bytes;
}

TEST_F(PreferencesStorageTest, InvalidFilesAreMovedAsideAndAFreshStoreStarts) {
    struct Case {
        const char* name;
        std::function<void(PreferencesStorageTest&)> make;
        const char* reason;
    };
    const Case cases[] = {
        {"garbage", [](auto& t) { WriteBytes(t.file, RandomBytes(8192)); }, "not a database"},
        {"text", [](auto& t) { WriteBytes(t.file, "Release_LevelIndex=3\n"); }, "not a database"},
        {"truncated to half",
         [](auto& t) {
             t.WriteStore(400);
             fs::resize_file(t.file, fs::file_size(t.file) / 2);
         },
         ""},
        {"truncated inside the header",
         [](auto& t) {
             t.WriteStore(10);
             fs::resize_file(t.file, 60);
         },
         ""},
        {"newer schema",
         [](auto& t) {
             t.WriteStore(3);
             t.RunSql("PRAGMA user_version = 2");
         },
         "schema version 2"},
        {"someone else's database",
         [](auto& t) { t.RunSql("CREATE TABLE scores (name TEXT, points INTEGER)"); },
         "something else"},
        {"our version without our table",
         [](auto& t) { t.RunSql("CREATE TABLE other (x); PRAGMA user_version = 1"); },
         "no such table"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the previous case moved aside, otherwise MovedAside would find more than one
        // file.
        fs::remove_all(folder.Path());
        fs::create_directories(folder.Path());
        c.make(*this);
        // Read before Preferences opens the file, since afterwards this path holds the fresh
        // store.
        const std::string original = ReadBytes(file);

        LogCapture log;
        {
            Preferences prefs(file);
            EXPECT_TRUE(prefs.IsPersistent());
            EXPECT_TRUE(prefs.Entries().empty());
            prefs.SetInt("fresh", 1);
            EXPECT_TRUE(prefs.Save());
        }
        const auto moved = MovedAside();
        ASSERT_EQ(moved.size(), 1u);
        EXPECT_TRUE(ReadBytes(moved[0]) == original) << "the old bytes are kept as they were";
        ASSERT_EQ(log.Count(LogLevel::Warning), 1);
        const std::string& warning = log.Entries().front().text;
        EXPECT_NE(warning.find(file.string() + " "), std::string::npos) << warning;
        EXPECT_NE(warning.find(moved[0].string()), std::string::npos) << warning;
        EXPECT_NE(warning.find(c.reason), std::string::npos) << warning;

        // Drops the expected warning, so that the count below covers just the second opening.
        log.Clear();
        EXPECT_EQ(Preferences(file).GetInt("fresh"), 1);
        EXPECT_EQ(log.Entries().size(), 0u) << "the fresh store opens cleanly";
    }
}

TEST_F(PreferencesStorageTest, SideFilesMoveWithTheFileAndNamesNeverCollide) {
    WriteBytes(file, RandomBytes(4096));
    WriteBytes(folder / "prefs.sqlite3-wal", "stale log");
    { Preferences prefs(file); }
    // A second damaged file at the same path, made at once so that a name built from the time
    // alone could repeat.
    WriteBytes(file, RandomBytes(4096));
    { Preferences prefs(file); }

    const auto moved = MovedAside();
    ASSERT_EQ(moved.size(), 2u) << "two files damaged within one second keep separate names";
    // The log was beside the first damaged file only, so this also checks that the first file
    // sorts before the second.
    EXPECT_EQ(ReadBytes(fs::path(moved[0].string() + "-wal")), "stale log");
}

TEST_F(PreferencesStorageTest, AnEmptyFileIsAFreshStoreNotADamagedOne) {
    WriteBytes(file, "");
    LogCapture log;
    Preferences prefs(file);
    EXPECT_TRUE(prefs.IsPersistent());
    EXPECT_TRUE(MovedAside().empty());
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

TEST_F(PreferencesStorageTest, AnUnreadableRowCostsOnlyItsKey) {
    {
        Preferences prefs(file);
        prefs.SetInt("good", 5);
        prefs.SetInt("huge", 1);
        prefs.SetString("odd", "x");
    }
    // 4294967296 is 2^32, too big for a 32-bit int; cutting it to 32 bits would quietly give 0.
    // The second row claims type int but holds text. Both must read as absent, not as some
    // converted number.
    RunSql("UPDATE prefs SET value = 4294967296 WHERE key = 'huge';"
           "UPDATE prefs SET value = 'abc', type = 'int' WHERE key = 'odd'");
    LogCapture log;
    Preferences prefs(file);
    EXPECT_EQ(prefs.GetInt("good"), 5);
    EXPECT_FALSE(prefs.HasKey("huge"));
    EXPECT_FALSE(prefs.HasKey("odd"));
    EXPECT_TRUE(log.Contains("'huge'", LogLevel::Warning));
    EXPECT_TRUE(log.Contains("'odd'", LogLevel::Warning));
    EXPECT_TRUE(MovedAside().empty());
}

} // namespace
} // namespace engine
