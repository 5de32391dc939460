/*
 * Frees a store's path by renaming its files as one set. A name free for the whole set is chosen
 * first, then the main file moves, then the side files. A failure stops the sequence without
 * undoing earlier renames.
 */
#include "engine/prefs/PreferencesRecovery.h"

#include <fmt/format.h>

#include <ctime>
#include <system_error>

namespace engine {
namespace {

namespace fs = std::filesystem;

const char* const SIDE_FILES[] = {"-wal", "-shm"};

fs::path WithSuffix(const fs::path& path, const std::string& suffix) {
    return fs::path(path.string() + suffix);
}

std::string UtcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
    return text;
}

// Links are not followed, so a dangling one still counts as existing. So does a path whose status
// cannot be read, which keeps FreeName from choosing it.
bool Exists(const fs::path& path) {
    std::error_code ec;
    return fs::symlink_status(path, ec).type() != fs::file_type::not_found;
}

// A name that neither the moved file nor any of its side files already uses.
fs::path FreeName(const fs::path& path) {
    const std::string base = path.string() + ".corrupt-" + UtcStamp();
    // The stamp counts whole seconds, so a second move within the same second finds the base taken
    // and gets "-2".
    for (int attempt = 1;; ++attempt) {
        fs::path candidate(attempt == 1 ? base : fmt::format("{}-{}", base, attempt));
        bool taken = Exists(candidate);
        for (const char* side : SIDE_FILES) taken = taken || Exists(WithSuffix(candidate, side));
        if (!taken) return candidate;
    }
}

} // namespace

bool MoveAsideStoreFiles(const fs::path& path, fs::path& moved, std::string& error) {
    moved = FreeName(path);
    std::error_code ec;
    // A missing main file is no error: leftover side files must still go.
    if (Exists(path)) {
        fs::rename(path, moved, ec);
        if (ec) {
            error = fmt::format("cannot rename it to {}: {}", moved.string(), ec.message());
            return false;
        }
    }
    for (const char* side : SIDE_FILES) {
        const fs::path from = WithSuffix(path, side);
        if (!Exists(from)) continue;
        fs::rename(from, WithSuffix(moved, side), ec);
        if (!ec) continue;
        // This call resets ec, so the check below judges the removal alone, not the failed rename.
        fs::remove(from, ec);
        if (ec) {
            error = fmt::format("cannot move or remove {}: {}", from.string(), ec.message());
            return false;
        }
    }
    return true;
}

} // namespace engine
