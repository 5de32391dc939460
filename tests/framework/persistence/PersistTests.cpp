/*
 * Checks level progress kept in a preferences store: starting a level, ending it by a win, a loss
 * or an exit, and the counters, maxima and per-level values this writes. Persist is static; the
 * playing flag, level index and start time live in memory, while the rest goes to the preferences
 * module of the current engine. Tests therefore need a reset of the statics as well as an engine
 * with that module. A level has to be started before it can end, and a refused call must leave
 * both memory and store as they were. Several tests compare the whole store, so an unexpected key
 * fails them too.
 */
#include "framework/persistence/Persist.h"

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/prefs/PreferencesModule.h"
#include "tests/support/TestContext.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <string>

namespace Orvane::Persistence {
// Reaches the private end-of-level body, the only way to hand it an end type outside the three.
struct PersistTestAccess {
    // Hands over no level values, so the end type is the only thing the call can be refused for.
    static void EndLevel(Persist::LevelEndType type) { Persist::EndLevel(type, {}); }
};
} // namespace Orvane::Persistence

namespace {

using namespace Orvane::Persistence;
using VT = LevelValueSetType;

// A headless engine with a preferences store of its own, and a fresh in-memory progress state.
class PersistTest : public ::testing::Test {
protected:
    void SetUp() override {
        Persist::ResetForTests();
        // Named after the running test, so tests do not read each other's progress, even when run
        // side by side.
        path = std::filesystem::path(SWARMBOWL_BINARY_DIR) / "test-prefs" /
               (std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".sqlite3");
        // A run that was cut short never reached TearDown and may have left its file behind; the
        // fresh-installation test would then read old values.
        std::filesystem::remove(path);
        ctx.emplace();
        module = &ctx->engine().AddModule(std::make_unique<engine::PreferencesModule>(path));
    }
    void TearDown() override {
        // The engine goes first, taking the store with it, so the file is no longer in use when it
        // is removed. From here on module points to nothing valid.
        ctx.reset();
        Persist::ResetForTests();
        std::filesystem::remove(path);
    }
    engine::Preferences& prefs() { return module->Prefs(); }
    // Every stored key and value, as text, for comparing whole stores.
    std::map<std::string, std::string> Stored() {
        // A sorted map makes the comparison independent of the order in which the store lists its
        // entries.
        std::map<std::string, std::string> out;
        for (const auto& e : prefs().Entries()) {
            std::visit([&](const auto& v) {
                // Strings get quotes so that a stored text 1 cannot pass for the number 1. The
                // branch must be if constexpr, as std::to_string does not take a string.
                if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>) out[e.key] = "'" + v + "'";
                else out[e.key] = std::to_string(v);
            }, e.value);
        }
        return out;
    }

    std::filesystem::path path;
    // Optional, so that a test can destroy the engine and build a second one on the same file, as
    // the restart test does.
    std::optional<testing_support::TestContext> ctx;
    engine::PreferencesModule* module = nullptr;
};

TEST_F(PersistTest, KeyTextsAreThePersistedFormat) {
    // The expected texts are spelled out because progress already saved is found only under these
    // exact keys. Building a key checks no range: level -3 gives a key like any other.
    const std::pair<std::string, const char*> keys[] = {
        {Persist::LAST_FINISHED_LEVEL_INDEX(), "Release_LastFinishedLevel"},
        {Persist::MAX_FINISHED_LEVEL_INDEX(), "Release_MaxFinishedLevel"},
        {Persist::LAST_STARTED_LEVEL_INDEX(), "Release_LastStartedLevel"},
        {Persist::MAX_STARTED_LEVEL_INDEX(), "Release_MaxStartedLevel"},
        {Persist::LEVEL_STARTS_AMOUNT(2), "Release_LevelStartsAmount_2"},
        {Persist::LEVEL_STARTS_AMOUNT(1234567), "Release_LevelStartsAmount_1234567"},
        {Persist::LEVEL_FINISHES_AMOUNT(0), "Release_LevelFinishesAmount_0"},
        {Persist::LEVEL_LOSSES_AMOUNT(10), "Release_LevelLossesAmount_10"},
        {Persist::LEVEL_EXITS_AMOUNT(-3), "Release_LevelExitsAmount_-3"},
        {Persist::LEVEL_VALUE(2, "N"), "Release_LevelValue_2_N"},
        {Persist::LEVEL_VALUE(0, "a_b"), "Release_LevelValue_0_a_b"},
        // A name is plain text, never a format string.
        {Persist::LEVEL_VALUE(7, "{0}{1}{}%d"), "Release_LevelValue_7_{0}{1}{}%d"},
    };
    for (const auto& [built, expected] : keys) EXPECT_EQ(built, expected);
}

TEST_F(PersistTest, FreshInstallationReadsDefaults) {
    // Level 0 is a real level, so "none" has to be -1 for an index, while counters and times begin
    // at 0.
    EXPECT_EQ(Persist::LastStartedLevel(), -1);
    EXPECT_EQ(Persist::MaxStartedLevel(), -1);
    EXPECT_EQ(Persist::LastTriedLevel(), -1);
    EXPECT_EQ(Persist::MaxFinishedLevel(), -1);
    EXPECT_EQ(Persist::GetNumStartsOfLevel(0), 0);
    EXPECT_EQ(Persist::GetNumFinishesOfLevel(0), 0);
    EXPECT_EQ(Persist::LevelPlayTime(), 0.0f);
    EXPECT_EQ(Persist::LevelStartTime(), 0.0f);
    EXPECT_FALSE(Persist::playingLevel());
    EXPECT_EQ(Persist::playingLevelIndex(), -1);
}

TEST_F(PersistTest, StartLevelStoresTheStartAndLeavesSavingToTheStore) {
    ctx->Step(30, 0.1f);
    // Clears the dirty flag first, so that a dirty store further down can only come from
    // StartLevel.
    prefs().Save();
    Persist::StartLevel(0);
    EXPECT_EQ(Stored(), (std::map<std::string, std::string>{{"Release_LastStartedLevel", "0"},
                                                            {"Release_LevelStartsAmount_0", "1"},
                                                            {"Release_MaxStartedLevel", "0"}}));
    EXPECT_TRUE(prefs().IsDirty()) << "the store saves on its own schedule, not on StartLevel";
    EXPECT_TRUE(Persist::playingLevel());
    EXPECT_EQ(Persist::playingLevelIndex(), 0);
    EXPECT_FLOAT_EQ(Persist::LevelStartTime(), 3.0f);

    // Each level is ended before the next start, which would otherwise be refused. The starts 0,
    // 3, 1 leave 1 as the last and 3 as the highest.
    Persist::WinLevel();
    Persist::StartLevel(3);
    Persist::LoseLevel();
    Persist::StartLevel(1);
    EXPECT_EQ(Persist::LastStartedLevel(), 1);
    EXPECT_EQ(Persist::MaxStartedLevel(), 3) << "keeps the highest start";
    EXPECT_EQ(Persist::GetNumStartsOfLevel(1), 1);
}

TEST_F(PersistTest, EndsCountPerKindAndOnlyAWinRaisesTheMaximum) {
    // Sets a maximum above the level won next, to show that winning level 2 does not lower it.
    Persist::MaxFinishedLevel(5);
    Persist::StartLevel(2);
    Persist::WinLevel();
    EXPECT_EQ(Persist::MaxFinishedLevel(), 5);
    EXPECT_EQ(Persist::LastTriedLevel(), 2);
    EXPECT_EQ(Persist::GetNumFinishesOfLevel(2), 1);

    Persist::StartLevel(4);
    Persist::LoseLevel();
    EXPECT_EQ(prefs().GetInt("Release_LevelLossesAmount_4"), 1);
    // A loss and an exit move this index as well as a win; it is read from the key
    // Release_LastFinishedLevel.
    EXPECT_EQ(Persist::LastTriedLevel(), 4);
    EXPECT_EQ(Persist::MaxFinishedLevel(), 5);

    Persist::StartLevel(7);
    Persist::ExitLevel();
    EXPECT_EQ(prefs().GetInt("Release_LevelExitsAmount_7"), 1);
    EXPECT_EQ(Persist::LastTriedLevel(), 7);
    EXPECT_EQ(Persist::MaxFinishedLevel(), 5);

    Persist::StartLevel(7);
    Persist::WinLevel();
    // The second try at level 7 is a win, and 7 is above 5. The exit from the same level before it
    // left the maximum alone.
    EXPECT_EQ(Persist::MaxFinishedLevel(), 7);
    // Without level values an end writes the counters and progress keys only.
    EXPECT_EQ(Stored(), (std::map<std::string, std::string>{
                            {"Release_LastFinishedLevel", "7"},    {"Release_LastStartedLevel", "7"},
                            {"Release_LevelExitsAmount_7", "1"},   {"Release_LevelFinishesAmount_2", "1"},
                            {"Release_LevelFinishesAmount_7", "1"}, {"Release_LevelLossesAmount_4", "1"},
                            {"Release_LevelStartsAmount_2", "1"},  {"Release_LevelStartsAmount_4", "1"},
                            {"Release_LevelStartsAmount_7", "2"},  {"Release_MaxFinishedLevel", "7"},
                            {"Release_MaxStartedLevel", "7"}}));
}

TEST_F(PersistTest, EveryFailureComesBeforeTheFirstWrite) {
    struct Case {
        const char* what;
        // True where the failure needs a running level: level 4 is then started before the
        // snapshot is taken.
        bool startFirst;
        std::function<void()> call;
        const char* message;
    };
    const Case cases[] = {
        {"second start", true, [] { Persist::StartLevel(1); }, "Already playing a level, cant start new one"},
        {"negative index", false, [] { Persist::StartLevel(-1); }, "Level index must be >= 0"},
        {"an index whose number would not fit", false,
         [] { Persist::StartLevel(std::numeric_limits<std::int32_t>::max()); }, "Level index must be <= 2147483646"},
        {"win unstarted", false, [] { Persist::WinLevel(); }, "Can't finish unstarted level, call StartLevel first"},
        {"lose unstarted", false, [] { Persist::LoseLevel(); }, "Can't finish unstarted level, call StartLevel first"},
        {"exit unstarted", false, [] { Persist::ExitLevel({{"x", LevelValue(1, VT::OVERWRITE)}}); },
         "Can't finish unstarted level, call StartLevel first"},
        {"unknown end type", true, [] { PersistTestAccess::EndLevel(static_cast<Persist::LevelEndType>(3)); },
         "Unknown LevelEndType given"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one engine, so a level left running by one would make the next fail for
        // the wrong reason.
        Persist::ResetForTests();
        prefs().DeleteAll();
        ctx->Step(6, 0.1f);
        if (c.startFirst) Persist::StartLevel(4);
        // Store and memory are both recorded here, after any start the case needs, and compared
        // again after the refused call.
        const auto before = Stored();
        const bool playing = Persist::playingLevel();
        const int index = Persist::playingLevelIndex();
        const float startTime = Persist::LevelStartTime();
        // Moves the clock between the snapshot and the call. In the second-start case a start time
        // overwritten before the check would then differ by 0.6 s; without this step it would look
        // unchanged.
        ctx->Step(6, 0.1f);
        try {
            c.call();
            ADD_FAILURE() << "no error";
        } catch (const engine::EngineError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
        EXPECT_EQ(Stored(), before);
        EXPECT_EQ(Persist::playingLevel(), playing);
        EXPECT_EQ(Persist::playingLevelIndex(), index);
        EXPECT_EQ(Persist::LevelStartTime(), startTime);
    }
}

TEST_F(PersistTest, AStoredLevelIndexNoGameCouldWriteIsWarnedAndReadAsNone) {
    constexpr std::int32_t top = std::numeric_limits<std::int32_t>::max();
    struct Case {
        const char* key;
        std::function<std::int32_t()> read;
        std::int32_t stored;
        std::int32_t readAs;
    };
    // The limits differ by key. A finished maximum may be at most top - 2, since two more are
    // added to it; a started one may be top - 1, since only its number is one higher. The value
    // -top - 1 is the lowest an int32_t can hold.
    const Case cases[] = {
        // The game plays the level after the highest won and shows its number, one more again.
        {"Release_MaxFinishedLevel", [] { return Persist::MaxFinishedLevel(); }, top - 1, -1},
        {"Release_MaxFinishedLevel", [] { return Persist::MaxFinishedLevel(); }, top, -1},
        {"Release_MaxFinishedLevel", [] { return Persist::MaxFinishedLevel(); }, top - 2, top - 2},
        {"Release_MaxFinishedLevel", [] { return Persist::MaxFinishedLevel(); }, -2, -1},
        {"Release_MaxStartedLevel", [] { return Persist::MaxStartedLevel(); }, top, -1},
        {"Release_MaxStartedLevel", [] { return Persist::MaxStartedLevel(); }, top - 1, top - 1},
        {"Release_LastStartedLevel", [] { return Persist::LastStartedLevel(); }, top, -1},
        {"Release_LastFinishedLevel", [] { return Persist::LastTriedLevel(); }, -top - 1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + std::to_string(c.stored));
        prefs().DeleteAll();
        prefs().SetInt(c.key, c.stored);
        // Created anew for each case and after the write, so the count covers this one read.
        engine::LogCapture log;
        EXPECT_EQ(c.read(), c.readAs);
        const bool damaged = c.readAs != c.stored;
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), damaged ? 1 : 0);
        if (damaged) {
            EXPECT_TRUE(log.Contains(std::string(c.key) + " holds " + std::to_string(c.stored), engine::LogLevel::Warning));
        }
        EXPECT_EQ(prefs().GetInt(c.key, 0), c.stored) << "a read writes nothing";
    }

    // The level after a damaged maximum is the first, and winning it puts a true maximum back.
    for (std::int32_t damaged : {top - 1, top}) {
        SCOPED_TRACE(damaged);
        Persist::ResetForTests();
        prefs().DeleteAll();
        prefs().SetInt("Release_MaxFinishedLevel", damaged);
        // The damaged value reads as -1, so this starts level 0. Using the stored number as it is,
        // top + 1 would overflow.
        Persist::StartLevel(Persist::MaxFinishedLevel() + 1);
        EXPECT_EQ(Persist::playingLevelIndex(), 0);
        Persist::WinLevel();
        // The win has to be compared with the -1 that was read, not with the huge stored number,
        // or 0 would never replace it. The default -99 tells a missing key from a stored 0.
        EXPECT_EQ(prefs().GetInt("Release_MaxFinishedLevel", -99), 0);
    }
}

TEST_F(PersistTest, BadLevelValuesAreRefusedBeforeAnythingIsWritten) {
    try {
        // The constructor itself refuses, so a text that is to be added or subtracted never gets
        // as far as ending a level.
        LevelValue("text", VT::INCREMENT);
        ADD_FAILURE() << "no error";
    } catch (const engine::EngineError& e) {
        EXPECT_STREQ(e.what(), "String LeveLValue supports only LevelValueSetType.OVERWRITE");
    }
    EXPECT_THROW(LevelValue(std::string("t"), VT::DECREMENT), engine::EngineError);

    Persist::StartLevel(1);
    const auto before = Stored();
    LevelValue bad(5, VT::OVERWRITE);
    // The field is changed after construction, so the bad type reaches WinLevel, which has to
    // check it again.
    bad.setType = static_cast<VT>(9);
    // The good value is listed beside the bad one on purpose: writing values while still checking
    // them could leave "a" in the store.
    EXPECT_THROW(Persist::WinLevel({{"a", LevelValue(1, VT::OVERWRITE)}, {"b", bad}}), engine::ArgumentOutOfRange);
    EXPECT_EQ(Stored(), before);
    // The level is still running, so it can be ended again with proper values.
    EXPECT_TRUE(Persist::playingLevel());
}

TEST_F(PersistTest, LevelValuesCombineWithWhatIsStored) {
    Persist::StartLevel(2);
    // Nothing is stored yet, so adding and subtracting start from 0: "inc" becomes 3 and "dec"
    // becomes -3.
    Persist::WinLevel({{"inc", LevelValue(3, VT::INCREMENT)},
                       {"dec", LevelValue(3, VT::DECREMENT)},
                       {"over", LevelValue(8, VT::OVERWRITE)},
                       {"f", LevelValue(1.5f, VT::INCREMENT)},
                       {"text", LevelValue("first", VT::OVERWRITE)},
                       {"empty", LevelValue()}});
    EXPECT_EQ(Persist::GetLevelValue("inc", 2, 0), 3);
    EXPECT_EQ(Persist::GetLevelValue("dec", 2, 0), -3);
    EXPECT_EQ(Persist::GetLevelValue("over", 2, 0), 8);
    EXPECT_EQ(Persist::GetLevelValue("f", 2, 0.0f), 1.5f);
    EXPECT_EQ(Persist::GetLevelValue("text", 2, std::string("none")), "first");
    // A default-constructed value writes no key at all, not even a zero or an empty text.
    EXPECT_FALSE(prefs().HasKey("Release_LevelValue_2_empty"));

    Persist::StartLevel(2);
    // A loss combines with what the win stored: 3 + 3 = 6, -3 - 1 = -4 and 1.5 - 0.25 = 1.25,
    // while the overwritten ones forget the old value.
    Persist::LoseLevel({{"inc", LevelValue(3, VT::INCREMENT)},
                        {"dec", LevelValue(1, VT::DECREMENT)},
                        {"over", LevelValue(-1, VT::OVERWRITE)},
                        {"f", LevelValue(0.25f, VT::DECREMENT)},
                        {"text", LevelValue("second", VT::OVERWRITE)}});
    EXPECT_EQ(Persist::GetLevelValue("inc", 2, 0), 6);
    EXPECT_EQ(Persist::GetLevelValue("dec", 2, 0), -4);
    EXPECT_EQ(Persist::GetLevelValue("over", 2, 0), -1);
    EXPECT_EQ(Persist::GetLevelValue("f", 2, 0.0f), 1.25f);
    EXPECT_EQ(Persist::GetLevelValue("text", 2, std::string("none")), "second");
    EXPECT_EQ(Persist::GetLevelValue("absent", 2, 42), 42);
}

TEST_F(PersistTest, SumsOverAHalfOpenRangeWithDefaults) {
    // Level 2 is left out, so its values are missing and the sums have to use the default for it.
    for (int level : {0, 1, 3}) {
        Persist::StartLevel(level);
        Persist::WinLevel({{"stars", LevelValue(level + 1, VT::OVERWRITE)}, {"t", LevelValue(0.5f, VT::OVERWRITE)}});
    }
    EXPECT_EQ(Persist::SumLevelValue("stars", 0, 4, 10), 1 + 2 + 10 + 4);
    // The end is not included: from 1 to 2 only level 1 counts, with its 2 stars.
    EXPECT_EQ(Persist::SumLevelValue("stars", 1, 2, 0), 2);
    EXPECT_EQ(Persist::SumLevelValue("t", 0, 4, 0.25f), 0.5f * 3 + 0.25f);
    // An empty or reversed range gives 0; the default stands in for missing levels, not for a
    // missing range.
    EXPECT_EQ(Persist::SumLevelValue("stars", 3, 3, 10), 0);
    EXPECT_EQ(Persist::SumLevelValue("stars", 4, 0, 10), 0);
    EXPECT_EQ(Persist::SumLevelValue("t", 2, 1, 1.0f), 0.0f);
}

TEST_F(PersistTest, PlayTimeFollowsGameTimeAndKeepsTheLastLength) {
    EXPECT_EQ(Persist::LevelPlayTime(), 0.0f);
    // Starts the level at 1 s, so that play time cannot be mistaken for the engine's own clock.
    ctx->Step(10, 0.1f);
    Persist::StartLevel(0);
    ctx->Step(5, 0.1f);
    EXPECT_NEAR(Persist::LevelPlayTime(), 0.5f, 1e-4f);
    ctx->engine().time().SetTimeScale(0.5f);
    // Ten frames of 0.1 s at half speed add 0.5 s of game time to the 0.5 s already played.
    ctx->Step(10, 0.1f);
    EXPECT_NEAR(Persist::LevelPlayTime(), 1.0f, 1e-4f) << "game time, not real time";
    Persist::WinLevel();
    // Two more seconds pass after the win, yet the length stays as it was when the level ended,
    // until the next start sets it back to 0.
    ctx->Step(20, 0.1f);
    EXPECT_NEAR(Persist::LevelPlayTime(), 1.0f, 1e-4f);
    Persist::StartLevel(1);
    EXPECT_NEAR(Persist::LevelPlayTime(), 0.0f, 1e-6f);
}

TEST_F(PersistTest, ProgressSurvivesARestartOfTheGame) {
    Persist::StartLevel(3);
    Persist::WinLevel({{"best", LevelValue(2.5f, VT::OVERWRITE)}});
    ctx->Step();  // the store saves at the end of the frame
    // Destroying the engine and resetting the statics stands for the end of the process: what is
    // read below can only come from the file.
    ctx.reset();
    Persist::ResetForTests();

    ctx.emplace();
    // Opens the same path again without removing the file. The pointer must be renewed, since the
    // old module went with its engine.
    module = &ctx->engine().AddModule(std::make_unique<engine::PreferencesModule>(path));
    EXPECT_EQ(Persist::MaxFinishedLevel(), 3);
    EXPECT_EQ(Persist::GetNumFinishesOfLevel(3), 1);
    EXPECT_EQ(Persist::GetLevelValue("best", 3, 0.0f), 2.5f);
    EXPECT_FALSE(Persist::playingLevel()) << "the playing flag is never stored";
}

TEST(PersistWithoutStore, FailsBeforeChangingTheState) {
    Persist::ResetForTests();
    // This engine has no preferences module, so there is nowhere to store a start.
    testing_support::TestContext ctx;
    EXPECT_THROW(Persist::StartLevel(0), engine::InvalidOperation);
    // The store has to be looked up before the flag is set; otherwise a failed start would leave a
    // level running and block the next one.
    EXPECT_FALSE(Persist::playingLevel());
    EXPECT_EQ(Persist::playingLevelIndex(), -1);
}

} // namespace
