#include "engine/prefs/PreferencesStorage.h"

#include "engine/core/Log.h"
#include "engine/prefs/PreferencesRecovery.h"

#include <sqlite3.h>

#include <limits>
#include <system_error>

namespace engine {
namespace {

// A second game instance holds the write lock only for the few milliseconds of its own save;
// waiting longer would stall the frame that saves.
constexpr int BUSY_TIMEOUT_MS = 100;

#ifdef __EMSCRIPTEN__
// The browser build's files are in the page's memory, copied whole to the browser's storage after
// a save: a log needs shared memory, which is not there, and a copy taken between saves must
// hold the whole store in the one file. The rollback journal is gone by the end of each commit.
constexpr const char* JOURNAL_MODE_PRAGMA = "PRAGMA journal_mode = DELETE";
constexpr const char* JOURNAL_MODE_NAME = "delete";
#else
constexpr const char* JOURNAL_MODE_PRAGMA = "PRAGMA journal_mode = WAL";
constexpr const char* JOURNAL_MODE_NAME = "wal";
#endif

// Keys are any bytes, so the key column compares them bytewise (the default BINARY collation).
constexpr const char* CREATE_SCHEMA =
    "CREATE TABLE prefs ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " type TEXT NOT NULL CHECK (type IN ('int', 'float', 'string')),"
    " value"
    ") WITHOUT ROWID;"
    "PRAGMA user_version = 1;";

enum class OpenStatus { Ok, Corrupt, Failed };

bool IsCorruption(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

int Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

// Runs a statement that yields one value in its first row and reads it with `read`.
template <class Read> int QueryOne(sqlite3* db, const char* sql, Read read) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(statement);
        if (rc == SQLITE_ROW) {
            read(statement);
            rc = SQLITE_OK;
        } else if (rc == SQLITE_DONE) {
            rc = SQLITE_OK;
        }
    }
    sqlite3_finalize(statement);
    return rc;
}

int QueryInt(sqlite3* db, const char* sql, int& out) {
    return QueryOne(db, sql, [&](sqlite3_stmt* s) { out = sqlite3_column_int(s, 0); });
}

int QueryText(sqlite3* db, const char* sql, std::string& out) {
    return QueryOne(db, sql, [&](sqlite3_stmt* s) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        out = text ? text : "";
    });
}

// A missing table or column means a file of another shape, not a passing failure.
bool IsShapeError(int rc) { return IsCorruption(rc) || (rc & 0xff) == SQLITE_ERROR; }

constexpr const char* SELECT_ALL = "SELECT key, type, value FROM prefs";

bool HasOurTable(sqlite3* db, std::string& error, bool& corrupt) {
    sqlite3_stmt* statement = nullptr;
    const int rc = sqlite3_prepare_v2(db, SELECT_ALL, -1, &statement, nullptr);
    sqlite3_finalize(statement);
    if (rc == SQLITE_OK) return true;
    corrupt = IsShapeError(rc);
    error = sqlite3_errmsg(db);
    return false;
}

std::string ColumnBytes(sqlite3_stmt* statement, int column) {
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, column));
    return bytes ? std::string(bytes, sqlite3_column_bytes(statement, column)) : std::string();
}

// Reads one row's value as `type`; false when the row does not hold a value of that type.
bool ReadValue(sqlite3_stmt* row, std::string_view type, PreferenceValue& value) {
    const int stored = sqlite3_column_type(row, 2);
    if (type == "int") {
        if (stored != SQLITE_INTEGER) return false;
        const sqlite3_int64 number = sqlite3_column_int64(row, 2);
        if (number < std::numeric_limits<std::int32_t>::min() ||
            number > std::numeric_limits<std::int32_t>::max())
            return false;
        value = static_cast<std::int32_t>(number);
        return true;
    }
    if (type == "float") {
        // SQLite keeps no NaN: binding one stores NULL, so NULL reads back as NaN.
        if (stored == SQLITE_NULL) value = std::numeric_limits<float>::quiet_NaN();
        else if (stored == SQLITE_FLOAT || stored == SQLITE_INTEGER)
            value = static_cast<float>(sqlite3_column_double(row, 2));
        else return false;
        return true;
    }
    if (type == "string") {
        if (stored != SQLITE_TEXT && stored != SQLITE_BLOB) return false;
        value = ColumnBytes(row, 2);
        return true;
    }
    return false;
}

} // namespace

struct PreferencesStorage::Attempt {
    OpenStatus status = OpenStatus::Failed;
    std::string reason;
    Db db;
};

void PreferencesStorage::DbCloser::operator()(sqlite3* db) const { sqlite3_close_v2(db); }
void PreferencesStorage::StatementFinalizer::operator()(sqlite3_stmt* s) const {
    sqlite3_finalize(s);
}

PreferencesStorage::PreferencesStorage(Db db) : db_(std::move(db)) {}
PreferencesStorage::~PreferencesStorage() = default;

bool PreferencesStorage::LoadRows(sqlite3* db, PreferenceMap& values, std::string& error,
                                  bool& corrupt) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, SELECT_ALL, -1, &raw, nullptr);
    Statement select(raw);
    if (rc != SQLITE_OK) {
        corrupt = IsShapeError(rc);
        error = sqlite3_errmsg(db);
        return false;
    }
    while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
        std::string key = ColumnBytes(raw, 0);
        const auto* typeText = reinterpret_cast<const char*>(sqlite3_column_text(raw, 1));
        const std::string type = typeText ? typeText : "";
        PreferenceValue value;
        // One odd row (edited by hand, say) costs that key only, not the whole store.
        if (!ReadValue(raw, type, value)) {
            Log::Warning("Preferences: skipped key '{}': its stored value is not a valid {}", key,
                         type);
            continue;
        }
        values.insert_or_assign(std::move(key), std::move(value));
    }
    if (rc != SQLITE_DONE) {
        corrupt = IsCorruption(rc);
        error = sqlite3_errmsg(db);
        return false;
    }
    return true;
}

PreferencesStorage::Attempt PreferencesStorage::TryOpen(const std::filesystem::path& path,
                                                        PreferenceMap& values) {
    Attempt attempt;
    sqlite3* raw = nullptr;
    // An absolute name can be neither ":memory:" nor a "file:" URI.
    std::error_code ec;
    const std::string name = std::filesystem::absolute(path, ec).string();
    int rc = sqlite3_open_v2(ec ? path.c_str() : name.c_str(), &raw,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    attempt.db.reset(raw);
    auto fail = [&](int code) {
        attempt.status = IsCorruption(code) ? OpenStatus::Corrupt : OpenStatus::Failed;
        attempt.reason = raw ? sqlite3_errmsg(raw) : sqlite3_errstr(code);
        return std::move(attempt);
    };
    if (rc != SQLITE_OK) return fail(rc);
    sqlite3_extended_result_codes(raw, 1);
    sqlite3_busy_timeout(raw, BUSY_TIMEOUT_MS);
    if (sqlite3_db_readonly(raw, "main") == 1) {
        attempt.reason = "the file is read-only";
        return attempt;
    }

    // Nothing is written before the file has shown itself to be ours, so a file that is not
    // gets moved aside exactly as it was found.
    int version = 0;
    if ((rc = QueryInt(raw, "PRAGMA user_version", version)) != SQLITE_OK) return fail(rc);
    std::string check;
    if ((rc = QueryText(raw, "PRAGMA quick_check(1)", check)) != SQLITE_OK) return fail(rc);
    if (check != "ok") {
        attempt.status = OpenStatus::Corrupt;
        attempt.reason = "damaged: " + check;
        return attempt;
    }
    if (version < 0 || version > SCHEMA_VERSION) {
        attempt.status = OpenStatus::Corrupt;
        attempt.reason = fmt::format("its schema version {} is not {} or older", version,
                                     SCHEMA_VERSION);
        return attempt;
    }
    int tables = 0;
    if ((rc = QueryInt(raw, "SELECT count(*) FROM sqlite_schema", tables)) != SQLITE_OK)
        return fail(rc);
    if (version == 0 && tables > 0) {
        attempt.status = OpenStatus::Corrupt;
        attempt.reason = "it is an SQLite file of something else";
        return attempt;
    }
    bool corrupt = false;
    if (version > 0 && !HasOurTable(raw, attempt.reason, corrupt)) {
        attempt.status = corrupt ? OpenStatus::Corrupt : OpenStatus::Failed;
        return attempt;
    }

    // WAL (on the desktop): a save is one append to the log, and a reader (the dump command) never blocks it.
    // synchronous=FULL also syncs the log at every commit. In WAL mode NORMAL would already
    // survive a killed process (the committed frames are in the kernel's cache before the
    // commit returns), but saves come a few per level, so the sync is cheap and the progress
    // survives a power loss too.
    std::string mode;
    if ((rc = QueryText(raw, JOURNAL_MODE_PRAGMA, mode)) != SQLITE_OK) return fail(rc);
    if (mode != JOURNAL_MODE_NAME)
        Log::Warning("Preferences: {} runs in journal mode '{}'; saves stay atomic", path.string(),
                     mode);
    if ((rc = Exec(raw, "PRAGMA synchronous = FULL")) != SQLITE_OK) return fail(rc);
    // The log is folded into the file every few pages and cut back to a small size: by default it
    // grows to 4 MB, which a nearly full disk cannot hold.
    if ((rc = Exec(raw, fmt::format("PRAGMA journal_size_limit = {}; PRAGMA wal_autocheckpoint = {}",
                                    MAX_LOG_BYTES, MAX_LOG_BYTES / 4096 / 2).c_str())) != SQLITE_OK)
        return fail(rc);

    if (version == 0) {
        // Another instance may create the schema at the same moment: check again under the lock.
        if ((rc = Exec(raw, "BEGIN IMMEDIATE")) != SQLITE_OK) return fail(rc);
        if ((rc = QueryInt(raw, "PRAGMA user_version", version)) == SQLITE_OK && version == 0)
            rc = Exec(raw, CREATE_SCHEMA);
        if (rc == SQLITE_OK) rc = Exec(raw, "COMMIT");
        if (rc != SQLITE_OK) {
            Attempt failed = fail(rc);
            Exec(raw, "ROLLBACK");
            return failed;
        }
    }

    if (!LoadRows(raw, values, attempt.reason, corrupt)) {
        values.clear();
        attempt.status = corrupt ? OpenStatus::Corrupt : OpenStatus::Failed;
        return attempt;
    }
    attempt.status = OpenStatus::Ok;
    return attempt;
}

bool PreferencesStorage::ReadOnly(const std::filesystem::path& path, PreferenceMap& values,
                                  std::string& error) {
    values.clear();
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        error = "no such file";
        return false;
    }
    const std::string name = std::filesystem::absolute(path, ec).string();
    std::filesystem::path log = path;
    log += "-wal";
    // Without a log the file alone holds every value: immutable opens it without the shared
    // memory file a reader of a log would create. A log left by a running or killed game is read
    // through, which needs that file (made by the game beside its log).
    const bool hasLog = std::filesystem::exists(log, ec);
    sqlite3* raw = nullptr;
    std::string uri = "file:";
    for (char c : ec ? path.string() : name) {
        if (c == '?' || c == '#' || c == '%') uri += fmt::format("%{:02X}", static_cast<unsigned char>(c));
        else uri += c;
    }
    uri += hasLog ? "?mode=ro" : "?mode=ro&immutable=1";
    int rc = sqlite3_open_v2(uri.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    Db db(raw);
    auto fail = [&](int code) {
        error = raw ? sqlite3_errmsg(raw) : sqlite3_errstr(code);
        values.clear();
        return false;
    };
    if (rc != SQLITE_OK) return fail(rc);
    sqlite3_extended_result_codes(raw, 1);
    sqlite3_busy_timeout(raw, BUSY_TIMEOUT_MS);
    int version = 0;
    if ((rc = QueryInt(raw, "PRAGMA user_version", version)) != SQLITE_OK) return fail(rc);
    std::string check;
    if ((rc = QueryText(raw, "PRAGMA quick_check(1)", check)) != SQLITE_OK) return fail(rc);
    if (check != "ok") {
        error = "damaged: " + check;
        return false;
    }
    int tables = 0;
    if ((rc = QueryInt(raw, "SELECT count(*) FROM sqlite_schema", tables)) != SQLITE_OK) return fail(rc);
    if (version == 0 && tables == 0) return true;  // an empty file: a store that holds nothing yet
    if (version < 1 || version > SCHEMA_VERSION) {
        error = version == 0 ? "an SQLite file of something else" : fmt::format("its schema version {} is not {} or older", version, SCHEMA_VERSION);
        return false;
    }
    bool corrupt = false;
    if (!LoadRows(raw, values, error, corrupt)) {
        values.clear();
        return false;
    }
    return true;
}

std::unique_ptr<PreferencesStorage> PreferencesStorage::Open(const std::filesystem::path& path,
                                                             PreferenceMap& values) {
    values.clear();
    auto refuse = [&](const std::string& reason) {
        values.clear();
        Log::Error("Preferences: cannot use {} ({}); preferences stay in memory and will not be "
                   "saved",
                   path.string(), reason);
        return std::unique_ptr<PreferencesStorage>();
    };

    std::error_code ec;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    if (ec) return refuse(fmt::format("cannot create its folder: {}", ec.message()));

    Attempt attempt = TryOpen(path, values);
    if (attempt.status == OpenStatus::Corrupt) {
        // Closing would otherwise copy the damaged file's log into it first.
        if (attempt.db) sqlite3_db_config(attempt.db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1,
                                          nullptr);
        attempt.db.reset();
        values.clear();
        std::filesystem::path moved;
        std::string error;
        if (!MoveAsideStoreFiles(path, moved, error))
            return refuse(fmt::format("not a valid store ({}), and {}", attempt.reason, error));
        Log::Warning("Preferences: {} is not a valid store ({}); moved it to {} and started a "
                     "fresh store",
                     path.string(), attempt.reason, moved.string());
        attempt = TryOpen(path, values);
    }
    if (attempt.status != OpenStatus::Ok) return refuse(attempt.reason);

    std::unique_ptr<PreferencesStorage> storage(new PreferencesStorage(std::move(attempt.db)));
    std::string error;
    if (!storage->Prepare(error)) return refuse(error);
    return storage;
}

bool PreferencesStorage::Prepare(std::string& error) {
    auto prepare = [&](const char* sql, Statement& out) {
        sqlite3_stmt* raw = nullptr;
        const int rc = sqlite3_prepare_v3(db_.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw,
                                          nullptr);
        out.reset(raw);
        if (rc != SQLITE_OK) error = sqlite3_errmsg(db_.get());
        return rc == SQLITE_OK;
    };
    return prepare("INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)",
                   upsert_) &&
           prepare("DELETE FROM prefs WHERE key = ?1", remove_) &&
           prepare("DELETE FROM prefs", clear_);
}

bool PreferencesStorage::WriteChange(const PreferenceChange& change) {
    sqlite3_stmt* statement = change.value ? upsert_.get() : remove_.get();
    // Keys and values are always bound, never part of the SQL text.
    sqlite3_bind_text(statement, 1, change.key->data(), static_cast<int>(change.key->size()),
                      SQLITE_STATIC);
    if (change.value) {
        const std::string_view type = PreferenceTypeName(TypeOf(*change.value));
        sqlite3_bind_text(statement, 2, type.data(), static_cast<int>(type.size()), SQLITE_STATIC);
        if (const auto* number = std::get_if<std::int32_t>(change.value))
            sqlite3_bind_int(statement, 3, *number);
        else if (const auto* real = std::get_if<float>(change.value))
            sqlite3_bind_double(statement, 3, *real);
        else {
            const std::string& text = std::get<std::string>(*change.value);
            sqlite3_bind_text(statement, 3, text.data(), static_cast<int>(text.size()),
                              SQLITE_STATIC);
        }
    }
    const int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return rc == SQLITE_DONE;
}

bool PreferencesStorage::Write(bool clearAll, std::span<const PreferenceChange> changes,
                               std::string& error) {
    sqlite3* db = db_.get();
    // After a failed save, fold the log into the file and truncate it to nothing, so the space
    // it held is free again for this save; retried at every save until it succeeds.
    auto trim = [&] {
        trimLog_ = sqlite3_wal_checkpoint_v2(db, "main", SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr) != SQLITE_OK;
    };
    if (trimLog_) trim();
    auto fail = [&] {
        error = sqlite3_errmsg(db);
        if (!sqlite3_get_autocommit(db)) Exec(db, "ROLLBACK");
        trim();
        trimLog_ = true;  // and again before the next save: this one may have run before the space returned
        return false;
    };
    if (Exec(db, "BEGIN IMMEDIATE") != SQLITE_OK) return fail();
    if (clearAll) {
        const int rc = sqlite3_step(clear_.get());
        sqlite3_reset(clear_.get());
        if (rc != SQLITE_DONE) return fail();
    }
    for (const PreferenceChange& change : changes)
        if (!WriteChange(change)) return fail();
    if (Exec(db, "COMMIT") != SQLITE_OK) return fail();
    return true;
}

} // namespace engine
