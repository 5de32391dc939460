#pragma once
// The SQLite file behind a Preferences store. Preferences keeps the values; this class only
// opens, checks, loads and writes the file. One connection per store, kept open for its life.
#include "engine/prefs/PreferenceValue.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

/// Values by key, in byte order of the keys.
using PreferenceMap = std::map<std::string, PreferenceValue, std::less<>>;

/// One pending change of a save: the key's new value, or its removal when `value` is null.
struct PreferenceChange {
    const std::string* key;       // owned by the caller for the duration of the write
    const PreferenceValue* value; // null: the key is removed
};

/// An open, valid preferences file.
class PreferencesStorage {
public:
    /// The schema this build reads and writes, kept in the file's user_version.
    static constexpr int SCHEMA_VERSION = 1;

    /// Opens or creates the file at `path` (and its missing folders) and loads its values into
    /// `values`. A file that is not a valid store is moved aside (warning logged naming both
    /// paths) and a fresh store takes its place. Returns null, with an error logged, when the
    /// location cannot be used at all; `values` is then empty.
    static std::unique_ptr<PreferencesStorage> Open(const std::filesystem::path& path,
                                                    PreferenceMap& values);

    /// Reads the values of the store at `path` without creating, moving or writing anything
    /// (no log or lock file either). False, with the reason in `error`, when the file is missing,
    /// unreadable or not a valid store.
    static bool ReadOnly(const std::filesystem::path& path, PreferenceMap& values, std::string& error);

    /// The largest the write-ahead log may stay between saves, in bytes.
    static constexpr int MAX_LOG_BYTES = 64 * 1024;

    ~PreferencesStorage();
    PreferencesStorage(const PreferencesStorage&) = delete;
    PreferencesStorage& operator=(const PreferencesStorage&) = delete;

    /// Writes one transaction: every row goes first when `clearAll`, then each change. Either all
    /// of it reaches the file or none; returns false with the reason in `error` otherwise.
    bool Write(bool clearAll, std::span<const PreferenceChange> changes, std::string& error);

private:
    struct DbCloser {
        void operator()(sqlite3* db) const;
    };
    struct StatementFinalizer {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Db = std::unique_ptr<sqlite3, DbCloser>;
    using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

    struct Attempt;
    static Attempt TryOpen(const std::filesystem::path& path, PreferenceMap& values);
    static bool LoadRows(sqlite3* db, PreferenceMap& values, std::string& error, bool& corrupt);

    explicit PreferencesStorage(Db db);
    bool Prepare(std::string& error);
    bool WriteChange(const PreferenceChange& change);

    // Declared first so that it is closed after the statements are finalised.
    Db db_;
    Statement upsert_;
    Statement remove_;
    Statement clear_;
    // A save failed: its log is trimmed before the next one (a full disk keeps no dead frames).
    bool trimLog_ = false;
};

} // namespace engine
