#include "engine/prefs/PreferencesPath.h"

#include "engine/core/Log.h"
#include "engine/prefs/BrowserStorage.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace engine {
namespace {

// An unset or empty variable counts as absent, as the XDG base directory rules ask.
std::filesystem::path FromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? std::filesystem::path(value) : std::filesystem::path();
}

std::filesystem::path HomeDirectory() {
    std::filesystem::path home = FromEnvironment("HOME");
    if (!home.empty()) return home;
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir && *entry->pw_dir)
        return entry->pw_dir;
    return {};
}

} // namespace

std::filesystem::path DefaultPreferencesPath() {
#ifdef __EMSCRIPTEN__
    // The browser has no home folder of the player's; only this folder outlives the page.
    return std::filesystem::path(BROWSER_STORAGE_FOLDER) / "swarmbowl" / "prefs.sqlite3";
#endif
    std::filesystem::path dataHome = FromEnvironment("XDG_DATA_HOME");
    // The XDG rules say a relative XDG_DATA_HOME is invalid and must be ignored.
    if (dataHome.empty() || dataHome.is_relative()) {
        std::filesystem::path home = HomeDirectory();
        if (home.empty()) {
            Log::Warning("Preferences: no home directory; keeping the preferences file in the "
                         "working directory");
            home = std::filesystem::current_path();
        }
        dataHome = home / ".local" / "share";
    }
    return dataHome / "swarmbowl" / "prefs.sqlite3";
}

} // namespace engine
