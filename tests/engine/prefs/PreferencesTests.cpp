/*
 * Covers Preferences as its callers use it: typed get and set, defaults, deletion, the dirty flag,
 * saving, and locations that can't be written. Setters change values in memory and Save,
 * SaveIfDirty or closing carries them to the file, so many tests end by opening a second
 * Preferences on the same path to see what was stored. Some use SQLite directly to hold a lock,
 * and LogCapture to check what was reported.
 */
#include "engine/prefs/Preferences.h"

#include "TempFolder.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

using testing::TempFolder;

class PreferencesTest : public ::testing::Test {
protected:
    // Failures are provoked on purpose here; stderr stays quiet for the test and is turned on
    // again afterwards.
    PreferencesTest() { Log::SetStderr(false); }
    ~PreferencesTest() override { Log::SetStderr(true); }

    TempFolder folder;
    // Built from folder, so it has to be declared after it.
    std::filesystem::path file = folder / "prefs.sqlite3";
};

// Bit-exact, so that -0, NaN and denormals count.
void ExpectSameEntries(const std::vector<PreferenceEntry>& actual,
                       const std::vector<PreferenceEntry>& expected) {
    // ASSERT leaves this helper when the sizes differ, which keeps the loop below from indexing
    // past the shorter list.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        EXPECT_EQ(actual[i].key, expected[i].key);
        // Plain == would call NaN different from itself and -0 equal to 0, so the store's own
        // comparison is used.
        EXPECT_TRUE(SamePreferenceValue(actual[i].value, expected[i].value))
            << "key '" << expected[i].key << "'";
    }
}

TEST_F(PreferencesTest, EveryTypeAndOddKeySurvivesCloseAndReopen) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Eight bytes with a NUL in second place. The length is passed because the constructor would
    // otherwise stop there and keep just "a".
    const std::string binary("a\0b\n\t'\"\\", 8);
    std::vector<PreferenceEntry> expected = {
        {"", 1},
        {std::string("nul\0key", 7), 2},
        {"'); DROP TABLE prefs; --", std::string("still here")},
        {"Release_LevelLossesAmount_4", -7},
        {"float.denormal", std::numeric_limits<float>::denorm_min()},
        {"float.inf", -std::numeric_limits<float>::infinity()},
        {"float.max", std::numeric_limits<float>::max()},
        {"float.nan", nan},
        {"float.negative_zero", -0.0f},
        {"float.pi", 3.14159265f},
        {"int.max", std::numeric_limits<std::int32_t>::max()},
        {"int.min", std::numeric_limits<std::int32_t>::min()},
        {"text.binary", binary},
        {"text.empty", std::string()},
        {"text.long", std::string(200000, 'x')},
        {"text.utf8", std::string("Größe ✓")},
        {"tab\tand\nnewline key", 3.5f},
    };
    // Entries come sorted bytewise by key.
    std::sort(expected.begin(), expected.end(),
              [](const auto& a, const auto& b) { return a.key < b.key; });
    {
        // This scope closes the first store, so the second one below must get its values from the
        // file.
        Preferences prefs(file);
        for (const auto& entry : expected) {
            // Picks the setter by the type held in the variant, so each value is stored under its
            // own type; the last branch can only be a string.
            if (const auto* i = std::get_if<std::int32_t>(&entry.value)) prefs.SetInt(entry.key, *i);
            else if (const auto* f = std::get_if<float>(&entry.value)) prefs.SetFloat(entry.key, *f);
            else prefs.SetString(entry.key, std::get<std::string>(entry.value));
        }
        EXPECT_TRUE(prefs.Save());
        // Checked in memory first, so that a mismatch after reopening points at the file and not
        // at the setters.
        ExpectSameEntries(prefs.Entries(), expected);
    }
    Preferences reopened(file);
    EXPECT_TRUE(reopened.IsPersistent());
    ExpectSameEntries(reopened.Entries(), expected);
    EXPECT_EQ(reopened.GetString("text.binary"), binary);
    EXPECT_TRUE(std::isnan(reopened.GetFloat("float.nan")));
    // -0 == 0 is true, so only the sign bit shows whether the sign survived.
    EXPECT_TRUE(std::signbit(reopened.GetFloat("float.negative_zero")));
    EXPECT_FALSE(reopened.IsDirty());
}

TEST_F(PreferencesTest, AbsentKeysReadTheirDefaults) {
    Preferences prefs(file);
    EXPECT_EQ(prefs.GetInt("Release_MaxFinishedLevel"), 0);
    EXPECT_EQ(prefs.GetInt("Release_MaxFinishedLevel", -1), -1);
    EXPECT_EQ(prefs.GetFloat("missing"), 0.0f);
    EXPECT_EQ(prefs.GetFloat("missing", 2.5f), 2.5f);
    EXPECT_EQ(prefs.GetString("missing"), "");
    EXPECT_EQ(prefs.GetString("missing", "none"), "none");
    EXPECT_FALSE(prefs.HasKey("missing"));
    EXPECT_TRUE(prefs.Entries().empty());
    // Reading a default must not store it, or each lookup of a missing key would cause a write.
    EXPECT_FALSE(prefs.IsDirty());
}

TEST_F(PreferencesTest, ReadingAnotherTypeGivesTheDefaultAndSettingReplacesTheType) {
    Preferences prefs(file);
    prefs.SetInt("int", 7);
    prefs.SetFloat("float", 1.5f);
    prefs.SetString("text", "12");

    // Nothing is converted between types: int 7 isn't read as 7.0, nor text "12" as 12. The
    // defaults differ from any value a conversion would give, so one would show up.
    EXPECT_EQ(prefs.GetFloat("int", -1.0f), -1.0f);
    EXPECT_EQ(prefs.GetString("int", "d"), "d");
    EXPECT_EQ(prefs.GetInt("float", -1), -1);
    EXPECT_EQ(prefs.GetString("float", "d"), "d");
    EXPECT_EQ(prefs.GetInt("text", -1), -1);
    EXPECT_EQ(prefs.GetFloat("text", -1.0f), -1.0f);
    EXPECT_TRUE(prefs.HasKey("int"));

    // Same key, new type: the old int must be gone and not sit beside the float.
    prefs.SetFloat("int", 0.25f);
    EXPECT_EQ(prefs.GetFloat("int"), 0.25f);
    EXPECT_EQ(prefs.GetInt("int", -1), -1);
    ASSERT_TRUE(prefs.Save());

    Preferences reopened(file);
    EXPECT_EQ(reopened.Entries()[0].Type(), PreferenceType::Float);
    EXPECT_EQ(reopened.GetFloat("int"), 0.25f);
    EXPECT_EQ(reopened.GetInt("int", -1), -1);
}

TEST_F(PreferencesTest, DeletionsReachTheFile) {
    {
        Preferences prefs(file);
        prefs.SetInt("keep", 1);
        prefs.SetInt("drop", 2);
        ASSERT_TRUE(prefs.Save());
        // "drop" is already in the file from the first Save, so the second Save has to remove a
        // stored row, not just forget an unsaved value.
        prefs.DeleteKey("drop");
        EXPECT_FALSE(prefs.HasKey("drop"));
        EXPECT_EQ(prefs.GetInt("drop", -1), -1);
        ASSERT_TRUE(prefs.Save());
    }
    {
        Preferences prefs(file);
        EXPECT_TRUE(prefs.HasKey("keep"));
        EXPECT_FALSE(prefs.HasKey("drop"));
        // Deleting an absent key changes nothing and so must not cause a write.
        prefs.DeleteKey("never there");
        EXPECT_FALSE(prefs.IsDirty());

        // The clear and the new value go out in one Save; the value set after the clear must
        // survive it.
        prefs.DeleteAll();
        EXPECT_FALSE(prefs.HasKey("keep"));
        prefs.SetString("after", "clear");
        ASSERT_TRUE(prefs.Save());
    }
    Preferences prefs(file);
    ASSERT_EQ(prefs.Entries().size(), 1u);
    EXPECT_EQ(prefs.GetString("after"), "clear");
}

TEST_F(PreferencesTest, OnlyRealChangesMakeTheStoreDirty) {
    Preferences prefs(file);
    // With nothing to write, SaveIfDirty reports success.
    EXPECT_TRUE(prefs.SaveIfDirty());
    prefs.SetInt("a", 1);
    prefs.SetFloat("nan", std::nanf("1"));
    EXPECT_TRUE(prefs.IsDirty());
    EXPECT_TRUE(prefs.SaveIfDirty());
    EXPECT_FALSE(prefs.IsDirty());

    prefs.SetInt("a", 1);
    // The two NaNs may differ in their payload bits, and NaN is unequal to itself under ==.
    // Setting one over the other must still count as no change, or a NaN set each frame would save
    // each frame.
    prefs.SetFloat("nan", std::nanf("2"));
    EXPECT_FALSE(prefs.IsDirty());
    // 1 to 2 and back to 1: the flag records that a real change happened and isn't worked out by
    // comparing with the file.
    prefs.SetInt("a", 2);
    prefs.SetInt("a", 1);
    EXPECT_TRUE(prefs.IsDirty()) << "a change undone in memory still counts until saved";
}

TEST_F(PreferencesTest, ClosingTheStoreSavesWhatIsUnsaved) {
    {
        Preferences prefs(file);
        // No Save call, so the value can reach the file only through the destructor.
        prefs.SetInt("Release_LastStartedLevel", 3);
    }
    EXPECT_EQ(Preferences(file).GetInt("Release_LastStartedLevel", -1), 3);
}

TEST_F(PreferencesTest, TwoStoresOnOneFileSeeEachOthersSaves) {
    Preferences game(file);
    game.SetInt("level", 4);
    ASSERT_TRUE(game.Save());

    Preferences reader(file);
    EXPECT_EQ(reader.GetInt("level"), 4);
    // Written while game still has the file open; neither store may hold a lock between saves, or
    // one of them would fail here.
    reader.SetInt("other", 1);
    EXPECT_TRUE(reader.Save());
    game.SetInt("level", 5);
    EXPECT_TRUE(game.Save());
    EXPECT_EQ(Preferences(file).GetInt("level"), 5);
}

TEST_F(PreferencesTest, SaveBlockedByAnotherWriterFailsOnceInTheLogAndSucceedsLater) {
    // Opened before the lock is taken, so that it is the save that gets blocked and not the
    // opening.
    Preferences prefs(file);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    // An exclusive transaction keeps other connections from writing until it ends with the COMMIT
    // below.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

    LogCapture log;
    prefs.SetInt("level", 9);
    EXPECT_FALSE(prefs.Save());
    EXPECT_FALSE(prefs.SaveIfDirty());
    EXPECT_TRUE(prefs.IsDirty());
    // Two attempts failed but one error is logged, so a save retried each frame doesn't flood the
    // log.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(file.string(), LogLevel::Error));

    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // The value stayed dirty through the failures, so the retry writes it without being set again.
    EXPECT_TRUE(prefs.SaveIfDirty());
    EXPECT_FALSE(prefs.IsDirty());
    EXPECT_EQ(Preferences(file).GetInt("level"), 9);
}

TEST_F(PreferencesTest, MissingFoldersAreCreated) {
    // Neither "a" nor "b" exists yet; opening or saving has to make both.
    const auto nested = folder / "a" / "b" / "prefs.sqlite3";
    Preferences prefs(nested);
    prefs.SetInt("x", 1);
    EXPECT_TRUE(prefs.Save());
    EXPECT_TRUE(std::filesystem::exists(nested));
}

TEST_F(PreferencesTest, AnUnusableLocationKeepsValuesInMemoryWithoutThrowing) {
    testing::WriteBytes(folder / "plain-file", "not a folder");
    std::filesystem::create_directories(folder / "a-folder");
    // Two ways to fail: the parent of the first path is a plain file, so no folder can be made
    // there, and the second path is itself a folder, which can't be opened as a database.
    for (const auto& path : {folder / "plain-file" / "prefs.sqlite3", folder / "a-folder"}) {
        SCOPED_TRACE(path.string());
        LogCapture log;
        Preferences prefs(path);
        EXPECT_FALSE(prefs.IsPersistent());
        EXPECT_TRUE(log.Contains(path.string(), LogLevel::Error));

        prefs.SetInt("level", 2);
        EXPECT_EQ(prefs.GetInt("level"), 2);
        EXPECT_FALSE(prefs.Save());
        // The value is still unsaved, so this reports failure too and not the success of having
        // nothing to do.
        EXPECT_FALSE(prefs.SaveIfDirty());
    }
    // Neither obstacle may be removed or moved aside to make room for a store.
    EXPECT_TRUE(std::filesystem::is_directory(folder / "a-folder"));
    EXPECT_EQ(testing::ReadBytes(folder / "plain-file"), "not a folder");
}

TEST_F(PreferencesTest, AnEmptyPathIsRefused) {
    EXPECT_THROW(Preferences(std::filesystem::path()), ArgumentOutOfRange);
}

} // namespace
} // namespace engine
