#pragma once
// The player's level progress, kept in the engine's preferences store under keys that all begin
// with "Release_". The key texts are a persisted format: a build must read what the last one wrote.
#include "framework/persistence/LevelValue.h"

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

namespace engine {
class Preferences;
}

namespace Orvane::Persistence {

/// The level progress store. Call order: StartLevel, then one of WinLevel, LoseLevel or ExitLevel,
/// then StartLevel again. Every failure is an EngineError raised before the first write, leaving
/// the stored data and the in-memory state as they were. A stored level index that no game could
/// have written (outside −1 … LAST_LEVEL_INDEX) is damaged: like a value the preferences store
/// cannot read, it is warned about and read as absent (−1), and the next write replaces it. Writes
/// go through the running engine's PreferencesModule and are saved on its schedule; the store
/// never saves by itself. Main thread only.
class Persist {
public:
    Persist() = delete;

    /// How a level ended.
    enum class LevelEndType : std::int32_t { WIN = 0, LOSS = 1, EXIT = 2 };

    /// The first part of every key.
    static constexpr std::string_view PREFIX = "Release_";
    /// The highest level index: its number as the game shows it (the index plus 1) is the largest
    /// 32-bit integer.
    static constexpr std::int32_t LAST_LEVEL_INDEX = std::numeric_limits<std::int32_t>::max() - 1;

    /// "Release_LastFinishedLevel": the last level ended in any way.
    static std::string LAST_FINISHED_LEVEL_INDEX();
    /// "Release_MaxFinishedLevel": the highest level won.
    static std::string MAX_FINISHED_LEVEL_INDEX();
    /// "Release_LastStartedLevel".
    static std::string LAST_STARTED_LEVEL_INDEX();
    /// "Release_MaxStartedLevel".
    static std::string MAX_STARTED_LEVEL_INDEX();
    /// "Release_LevelStartsAmount_" then the index in decimal.
    static std::string LEVEL_STARTS_AMOUNT(std::int32_t levelIndex);
    /// "Release_LevelFinishesAmount_" then the index: wins of that level.
    static std::string LEVEL_FINISHES_AMOUNT(std::int32_t levelIndex);
    /// "Release_LevelLossesAmount_" then the index.
    static std::string LEVEL_LOSSES_AMOUNT(std::int32_t levelIndex);
    /// "Release_LevelExitsAmount_" then the index.
    static std::string LEVEL_EXITS_AMOUNT(std::int32_t levelIndex);
    /// "Release_LevelValue_" then the index, "_" and `name` as plain text (braces are not special).
    static std::string LEVEL_VALUE(std::int32_t levelIndex, std::string_view name);

    /// The last started level index, −1 when none (or damaged).
    static std::int32_t LastStartedLevel();
    /// The highest started level index, −1 when none (or damaged).
    static std::int32_t MaxStartedLevel();
    static void MaxStartedLevel(std::int32_t levelIndex);
    /// The last ended level (won, lost or exited), −1 when none (or damaged); stored as
    /// "LastFinishedLevel".
    static std::int32_t LastTriedLevel();
    static void LastTriedLevel(std::int32_t levelIndex);
    /// The highest won level index, −1 when none. The game plays the level after it, so a stored
    /// value that leaves none (LAST_LEVEL_INDEX or above) is damaged too: the result plus 1 is
    /// always a level index, and its number fits an int.
    static std::int32_t MaxFinishedLevel();
    static void MaxFinishedLevel(std::int32_t levelIndex);
    /// Seconds of game time: since the start while a level is played, else the last level's length.
    static float LevelPlayTime();
    /// The game time of the last start, 0 before any.
    static float LevelStartTime();

    /// Marks level `levelIndex` (0 … LAST_LEVEL_INDEX) as played and records the start. Fails with
    /// "Already playing a level, cant start new one", "Level index must be >= 0" or "Level index
    /// must be <= 2147483646".
    static void StartLevel(std::int32_t levelIndex);
    /// Ends the level being played as won, then writes `levelValues`. Fails with "Can't finish
    /// unstarted level, call StartLevel first" when none is played.
    static void WinLevel(const LevelValues& levelValues = {});
    /// Ends it as lost; as WinLevel otherwise.
    static void LoseLevel(const LevelValues& levelValues = {});
    /// Ends it as exited; as WinLevel otherwise.
    static void ExitLevel(const LevelValues& levelValues = {});

    /// The level value `name` of level `levelIndex` as an integer, or `defaultValue` when absent.
    static std::int32_t GetLevelValue(std::string_view name, std::int32_t levelIndex, std::int32_t defaultValue);
    /// As a float.
    static float GetLevelValue(std::string_view name, std::int32_t levelIndex, float defaultValue);
    /// As text.
    static std::string GetLevelValue(std::string_view name, std::int32_t levelIndex, const std::string& defaultValue);
    /// Sum over the levels first ≤ i < last (0 when first ≥ last); absent ones add `defaultValue`.
    /// Adds in 32-bit integers, wrapping on overflow.
    static std::int32_t SumLevelValue(std::string_view name, std::int32_t first, std::int32_t last,
                                      std::int32_t defaultValue);
    /// As above, adding floats.
    static float SumLevelValue(std::string_view name, std::int32_t first, std::int32_t last, float defaultValue);

    /// The stored starts counter of a level, 0 when absent.
    static std::int32_t GetNumStartsOfLevel(std::int32_t levelIndex);
    /// The stored wins counter of a level, 0 when absent.
    static std::int32_t GetNumFinishesOfLevel(std::int32_t levelIndex);

    /// True from StartLevel to the end of that level.
    static bool playingLevel();
    /// The level being played, −1 when none.
    static std::int32_t playingLevelIndex();

    /// Forgets the in-memory state (not playing, index −1, both times 0); for tests. Stored keys stay.
    static void ResetForTests();

private:
    friend struct PersistTestAccess;

    static void LastStartedLevel(std::int32_t levelIndex);
    static void EndLevel(LevelEndType type, const LevelValues& levelValues);
    static void IncrementPlayerPref(engine::Preferences& prefs, const std::string& key, std::int32_t amount,
                                    std::int32_t startingValue);
    static void IncrementPlayerPref(engine::Preferences& prefs, const std::string& key, float amount,
                                    float startingValue);
};

} // namespace Orvane::Persistence
