#include "app/PrefsDump.h"

#include "engine/prefs/PreferencesDump.h"
#include "engine/prefs/PreferencesPath.h"
#include "engine/prefs/PreferencesStorage.h"

#include <filesystem>
#include <iostream>

namespace app {

int DumpPrefs(const Options& options) {
    std::filesystem::path path = options.prefsFile.empty() ? engine::DefaultPreferencesPath() : std::filesystem::path(options.prefsFile);
    // Looking must not change what it looks at: nothing is created, moved aside or written. A
    // player who never saved has no store, which holds nothing.
    std::error_code ec;
    if (!std::filesystem::exists(path, ec) && !ec) return 0;
    engine::PreferenceMap values;
    std::string error;
    if (!engine::PreferencesStorage::ReadOnly(path, values, error)) {
        std::cerr << "swarmbowl: cannot read the preferences store " << path.string() << ": " << error << "\n";
        return 2;
    }
    engine::DumpPreferences(values, std::cout);
    return 0;
}

} // namespace app
