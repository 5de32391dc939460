/*
 * Tracks the level in play in process memory and writes its outcome to the preferences store as
 * prefixed keys. StartLevel checks the index, marks the level as played and records the start.
 * WinLevel, LoseLevel and ExitLevel differ only in the end type they pass to EndLevel, which
 * checks its input, bumps one counter, updates the progress indexes, stores the level values and
 * then clears the mark. Level indexes read back pass a range check, while counters and level
 * values are returned as the store gives them.
 */
#include "framework/persistence/Persist.h"

#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/prefs/PreferencesModule.h"

#include <type_traits>

namespace Orvane::Persistence {
namespace {

// What the store knows about the level in play. It belongs to the process: it survives scene
// loads and is never stored.
struct PlayState {
    bool playingLevel = false;
    // Changes together with playingLevel: 0 or more while a level is played, −1 otherwise.
    std::int32_t playingLevelIndex = -1;
    // Kept after the level ends, because LevelPlayTime still subtracts it.
    float levelStartTime = 0;
    // Written only when a level ends, so during play it still holds the end of the previous level.
    float levelEndTime = 0;
};

// A function-local static is built on first use, so callers get a ready object whatever the
// start-up order. They share this one instance and must take it by reference, or their changes are
// lost.
PlayState& State() {
    static PlayState state;
    return state;
}

// Looked up on each call and not cached, so no reference to a store is kept from one operation to
// the next.
engine::Preferences& Prefs() { return engine::Engine::Current().GetModule<engine::PreferencesModule>().Prefs(); }

float GameTime() { return engine::Engine::Current().time().time(); }

// Both parts are copied into strings because operator+ does not join two string views.
std::string Key(std::string_view suffix) { return std::string(Persist::PREFIX) + std::string(suffix); }

// Decimal digits, a minus sign when negative, never grouped: the persisted key format.
std::string Key(std::string_view suffix, std::int32_t levelIndex) { return Key(suffix) + std::to_string(levelIndex); }

// Stored counters and sums wrap like 32-bit integers instead of overflowing into undefined behaviour.
std::int32_t WrappingAdd(std::int32_t a, std::int32_t b) {
    // Unsigned addition is defined to wrap: 2147483647 plus 1 comes back as −2147483648.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

// Lets a decrement reuse the increment path: 3 becomes −3. The smallest integer, −2147483648, has
// no positive counterpart and gives itself, where a plain minus would be undefined.
std::int32_t WrappingNegate(std::int32_t a) {
    return static_cast<std::int32_t>(0u - static_cast<std::uint32_t>(a));
}

// A stored level index, or −1 when it is absent or outside −1 … `highest`: a value no game wrote
// (a hand-edited or damaged store) is dropped with a warning, as the preferences store drops a
// value it cannot read, rather than carried into the arithmetic of the next level and its number.
std::int32_t ReadLevelIndex(const std::string& key, std::int32_t highest) {
    const std::int32_t stored = Prefs().GetInt(key, -1);
    // An absent key arrives here as −1 and passes without a warning; a stored −5 does not.
    if (stored >= -1 && stored <= highest) return stored;
    engine::Log::Warning("Persist: {} holds {}, not a level index (-1 to {}); read as -1 (none)", key, stored, highest);
    return -1;
}

bool KnownSetType(LevelValueSetType type) {
    return type == LevelValueSetType::OVERWRITE || type == LevelValueSetType::INCREMENT ||
           type == LevelValueSetType::DECREMENT;
}

} // namespace

std::string Persist::LAST_FINISHED_LEVEL_INDEX() { return Key("LastFinishedLevel"); }
std::string Persist::MAX_FINISHED_LEVEL_INDEX() { return Key("MaxFinishedLevel"); }
std::string Persist::LAST_STARTED_LEVEL_INDEX() { return Key("LastStartedLevel"); }
std::string Persist::MAX_STARTED_LEVEL_INDEX() { return Key("MaxStartedLevel"); }
std::string Persist::LEVEL_STARTS_AMOUNT(std::int32_t i) { return Key("LevelStartsAmount_", i); }
std::string Persist::LEVEL_FINISHES_AMOUNT(std::int32_t i) { return Key("LevelFinishesAmount_", i); }
std::string Persist::LEVEL_LOSSES_AMOUNT(std::int32_t i) { return Key("LevelLossesAmount_", i); }
std::string Persist::LEVEL_EXITS_AMOUNT(std::int32_t i) { return Key("LevelExitsAmount_", i); }

// The index comes before the name, so a name with digits or underscores cannot be confused with
// another level: index 3 and name "a_1" give "Release_LevelValue_3_a_1".
std::string Persist::LEVEL_VALUE(std::int32_t i, std::string_view name) {
    return Key("LevelValue_", i) + "_" + std::string(name);
}

std::int32_t Persist::LastStartedLevel() { return ReadLevelIndex(LAST_STARTED_LEVEL_INDEX(), LAST_LEVEL_INDEX); }
void Persist::LastStartedLevel(std::int32_t i) { Prefs().SetInt(LAST_STARTED_LEVEL_INDEX(), i); }
std::int32_t Persist::MaxStartedLevel() { return ReadLevelIndex(MAX_STARTED_LEVEL_INDEX(), LAST_LEVEL_INDEX); }
// The setters store what they are given. The range is judged on reading, so −5 written here would
// be read back as −1 with a warning.
void Persist::MaxStartedLevel(std::int32_t i) { Prefs().SetInt(MAX_STARTED_LEVEL_INDEX(), i); }
std::int32_t Persist::LastTriedLevel() { return ReadLevelIndex(LAST_FINISHED_LEVEL_INDEX(), LAST_LEVEL_INDEX); }
void Persist::LastTriedLevel(std::int32_t i) { Prefs().SetInt(LAST_FINISHED_LEVEL_INDEX(), i); }
std::int32_t Persist::MaxFinishedLevel() { return ReadLevelIndex(MAX_FINISHED_LEVEL_INDEX(), LAST_LEVEL_INDEX - 1); }
void Persist::MaxFinishedLevel(std::int32_t i) { Prefs().SetInt(MAX_FINISHED_LEVEL_INDEX(), i); }

float Persist::LevelPlayTime() {
    const PlayState& s = State();
    // A level started at 12.5 and ended at 40 gives 27.5 from then on, until the next start.
    // Before any start both times are 0, and so is the result.
    return s.playingLevel ? GameTime() - s.levelStartTime : s.levelEndTime - s.levelStartTime;
}

float Persist::LevelStartTime() { return State().levelStartTime; }

void Persist::StartLevel(std::int32_t levelIndex) {
    PlayState& s = State();
    if (s.playingLevel) throw engine::EngineError("Already playing a level, cant start new one");
    if (levelIndex < 0) throw engine::EngineError("Level index must be >= 0");
    // The level's number (one more) must fit, or every label and report of it would overflow.
    static_assert(LAST_LEVEL_INDEX == 2147483646, "the message names the last index");
    if (levelIndex > LAST_LEVEL_INDEX) throw engine::EngineError("Level index must be <= 2147483646");
    // Everything that can fail (no engine, no store) is reached before the state changes.
    engine::Preferences& prefs = Prefs();
    const float now = GameTime();

    s.playingLevel = true;
    s.playingLevelIndex = levelIndex;
    LastStartedLevel(levelIndex);
    // Replaying an earlier level must not lower the maximum: with 7 stored, starting level 3 sets
    // the last started level to 3 and leaves the maximum at 7. With nothing stored the −1 loses to
    // any valid index.
    const std::int32_t maxStarted = MaxStartedLevel();
    MaxStartedLevel(levelIndex > maxStarted ? levelIndex : maxStarted);
    s.levelStartTime = now;
    IncrementPlayerPref(prefs, LEVEL_STARTS_AMOUNT(levelIndex), 1, 0);
}

void Persist::WinLevel(const LevelValues& levelValues) { EndLevel(LevelEndType::WIN, levelValues); }
void Persist::LoseLevel(const LevelValues& levelValues) { EndLevel(LevelEndType::LOSS, levelValues); }
void Persist::ExitLevel(const LevelValues& levelValues) { EndLevel(LevelEndType::EXIT, levelValues); }

void Persist::EndLevel(LevelEndType type, const LevelValues& levelValues) {
    PlayState& s = State();
    if (!s.playingLevel) throw engine::EngineError("Can't finish unstarted level, call StartLevel first");
    const std::int32_t index = s.playingLevelIndex;
    std::string counter;
    // The counter's key is chosen before anything is written, so an unknown end type fails with
    // the store untouched.
    switch (type) {
    case LevelEndType::WIN: counter = LEVEL_FINISHES_AMOUNT(index); break;
    case LevelEndType::LOSS: counter = LEVEL_LOSSES_AMOUNT(index); break;
    case LevelEndType::EXIT: counter = LEVEL_EXITS_AMOUNT(index); break;
    default: throw engine::EngineError("Unknown LevelEndType given");
    }
    // A number with a set type outside the three would be dropped half-way through the writes;
    // it is refused here instead, while nothing is written yet.
    for (const auto& [name, entry] : levelValues) {
        // Only numbers are checked because only they consult the set type: text is written as an
        // overwrite whatever its set type says, and an empty value writes nothing. The set type is
        // a public field, so it can differ from what the constructor accepted.
        const bool number = std::holds_alternative<std::int32_t>(entry.value) || std::holds_alternative<float>(entry.value);
        if (number && !KnownSetType(entry.setType))
            throw engine::ArgumentOutOfRange("levelValues", "Unknown LevelValueSetType given for level value " + name);
    }
    engine::Preferences& prefs = Prefs();
    const float now = GameTime();

    IncrementPlayerPref(prefs, counter, 1, 0);
    LastTriedLevel(index);
    // A loss or an exit moves the last tried level but not the highest finished one.
    if (type == LevelEndType::WIN) {
        const std::int32_t maxFinished = MaxFinishedLevel();
        MaxFinishedLevel(index > maxFinished ? index : maxFinished);
    }
    for (const auto& item : levelValues) {
        // Named references rather than a structured binding: older compilers cannot capture those.
        const auto& name = item.first;
        const auto& entry = item.second;
        const std::string key = LEVEL_VALUE(index, name);
        std::visit(
            [&](const auto& v) {
                using V = std::decay_t<decltype(v)>;
                // The branches must be chosen at compile time, since the lambda is instantiated
                // for each alternative and, for instance, a string cannot be passed to SetInt.
                if constexpr (std::is_same_v<V, std::int32_t>) {
                    // The last branch can only be a decrement, as other set types were refused
                    // above. With 10 stored, a decrement by 3 leaves 7; with nothing stored it
                    // leaves −3.
                    if (entry.setType == LevelValueSetType::OVERWRITE) prefs.SetInt(key, v);
                    else if (entry.setType == LevelValueSetType::INCREMENT) IncrementPlayerPref(prefs, key, v, 0);
                    else IncrementPlayerPref(prefs, key, WrappingNegate(v), 0);
                } else if constexpr (std::is_same_v<V, float>) {
                    if (entry.setType == LevelValueSetType::OVERWRITE) prefs.SetFloat(key, v);
                    else if (entry.setType == LevelValueSetType::INCREMENT) IncrementPlayerPref(prefs, key, v, 0.0f);
                    else IncrementPlayerPref(prefs, key, -v, 0.0f);
                } else if constexpr (std::is_same_v<V, std::string>) {
                    prefs.SetString(key, v);
                }
                // An empty value is skipped.
            },
            entry.value);
    }
    // Cleared after the writes, so the level counts as being played until its results are handed
    // to the store.
    s.playingLevel = false;
    s.playingLevelIndex = -1;
    s.levelEndTime = now;
}

// The type of `defaultValue` picks the overload and with it the store's getter: 0 reads an
// integer, 0.0f a float. A double such as 0.0 is ambiguous and does not compile.
std::int32_t Persist::GetLevelValue(std::string_view name, std::int32_t levelIndex, std::int32_t defaultValue) {
    return Prefs().GetInt(LEVEL_VALUE(levelIndex, name), defaultValue);
}

float Persist::GetLevelValue(std::string_view name, std::int32_t levelIndex, float defaultValue) {
    return Prefs().GetFloat(LEVEL_VALUE(levelIndex, name), defaultValue);
}

std::string Persist::GetLevelValue(std::string_view name, std::int32_t levelIndex, const std::string& defaultValue) {
    return Prefs().GetString(LEVEL_VALUE(levelIndex, name), defaultValue);
}

std::int32_t Persist::SumLevelValue(std::string_view name, std::int32_t first, std::int32_t last,
                                    std::int32_t defaultValue) {
    std::int32_t sum = 0;
    // The default counts once for each absent level: over levels 0 to 2 holding 4, nothing and 6,
    // a default of 1 gives 11.
    for (std::int32_t i = first; i < last; ++i) sum = WrappingAdd(sum, GetLevelValue(name, i, defaultValue));
    return sum;
}

float Persist::SumLevelValue(std::string_view name, std::int32_t first, std::int32_t last, float defaultValue) {
    float sum = 0;
    for (std::int32_t i = first; i < last; ++i) sum += GetLevelValue(name, i, defaultValue);
    return sum;
}

// No range check is made here, so a counter that has wrapped is returned as a negative number.
std::int32_t Persist::GetNumStartsOfLevel(std::int32_t i) { return Prefs().GetInt(LEVEL_STARTS_AMOUNT(i), 0); }
std::int32_t Persist::GetNumFinishesOfLevel(std::int32_t i) { return Prefs().GetInt(LEVEL_FINISHES_AMOUNT(i), 0); }

bool Persist::playingLevel() { return State().playingLevel; }
std::int32_t Persist::playingLevelIndex() { return State().playingLevelIndex; }

// Assigns into the shared object instead of replacing it, so references from State() stay valid.
void Persist::ResetForTests() { State() = PlayState{}; }

void Persist::IncrementPlayerPref(engine::Preferences& prefs, const std::string& key, std::int32_t amount,
                                  std::int32_t startingValue) {
    // A read followed by a write: an absent key counts as `startingValue`, so the first increment
    // by 1 from 0 stores 1.
    prefs.SetInt(key, WrappingAdd(prefs.GetInt(key, startingValue), amount));
}

void Persist::IncrementPlayerPref(engine::Preferences& prefs, const std::string& key, float amount,
                                  float startingValue) {
    prefs.SetFloat(key, prefs.GetFloat(key, startingValue) + amount);
}

} // namespace Orvane::Persistence
