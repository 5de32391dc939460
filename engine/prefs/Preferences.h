#pragma once
// The platform key-value preferences: integers, floats and text under text keys, kept in memory
// and written to one SQLite file when saved.
#include "engine/prefs/PreferenceValue.h"
#include "engine/prefs/PreferencesStorage.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// A preferences store over one file. Reads and writes touch memory only; Save writes every
/// change since the last save in one transaction, and a value whose Save returned true survives
/// the process being killed. Main thread only.
///
/// Types: each key holds one value of one type. A read of another type than the stored one
/// returns the read's default, exactly as if the key were absent (GetFloat of a key set with
/// SetInt gives the default, not a conversion). A Set of another type replaces value and type.
///
/// Failures never throw: a file that is not a valid store is moved aside and a fresh one starts
/// (warning logged); a location that cannot be used leaves the store working in memory only
/// (error logged); a failed save is reported by its result and logged.
class Preferences {
public:
    /// Opens the store at `path`, creating it and its missing folders. `path` must not be empty.
    explicit Preferences(const std::filesystem::path& path);
    /// Saves what is unsaved, so that a store going out of scope loses nothing.
    ~Preferences();
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    /// The file this store was opened on.
    const std::filesystem::path& Path() const { return path_; }
    /// False when the file could not be used: values then live in memory only and Save fails.
    bool IsPersistent() const { return storage_ != nullptr; }

    /// The integer under `key`, or `defaultValue` when absent or not an integer.
    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
    /// The float under `key`, or `defaultValue` when absent or not a float.
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    /// The text under `key`, or `defaultValue` when absent or not text.
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

    /// Stores an integer under `key`, replacing any value of any type.
    void SetInt(std::string_view key, std::int32_t value);
    /// Stores a float under `key` (NaN is kept as a quiet NaN), replacing any value of any type.
    void SetFloat(std::string_view key, float value);
    /// Stores text (any bytes) under `key`, replacing any value of any type.
    void SetString(std::string_view key, std::string_view value);

    /// True when `key` holds a value of any type.
    bool HasKey(std::string_view key) const;
    /// Removes `key` and its value; nothing happens when it is absent.
    void DeleteKey(std::string_view key);
    /// Removes every key.
    void DeleteAll();

    /// Every key with its value, sorted by key (bytewise).
    std::vector<PreferenceEntry> Entries() const;

    /// True when some change since the last successful save is not in the file yet.
    bool IsDirty() const { return clearAll_ || !changed_.empty(); }
    /// Writes every unsaved change in one transaction. True when the file now holds every
    /// value; false in memory-only mode or when the write failed (logged; the changes stay
    /// unsaved and the next save tries again). Logs (info) "Preferences: writing PATH" with each
    /// change as TAB key TAB type TAB value (type "removed" or "cleared", value "-") before the
    /// write, and "Preferences: saved PATH" once it is in the file.
    bool Save();
    /// Save when dirty; true when nothing was left to write or the write succeeded.
    bool SaveIfDirty();

private:
    void Put(std::string_view key, PreferenceValue value);

    std::filesystem::path path_;
    std::unique_ptr<PreferencesStorage> storage_;
    PreferenceMap values_;
    // Keys changed or removed since the last save; a removed key is in here and not in values_.
    std::set<std::string, std::less<>> changed_;
    // DeleteAll since the last save: the save empties the file before writing changed_.
    bool clearAll_ = false;
    // The last failure reported, so that a save retried every frame logs it once.
    std::string lastSaveError_;
};

} // namespace engine
