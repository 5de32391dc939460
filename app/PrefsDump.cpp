#include "app/PrefsDump.h"

#include "engine/prefs/Preferences.h"
#include "engine/prefs/PreferencesDump.h"
#include "engine/prefs/PreferencesPath.h"

#include <filesystem>
#include <iostream>

namespace app {

int DumpPrefs(const Options& options) {
    std::filesystem::path path = options.prefsFile.empty() ? engine::DefaultPreferencesPath() : std::filesystem::path(options.prefsFile);
    // Looking must not create anything.
    if (!std::filesystem::exists(path)) return 0;
    engine::Preferences prefs(path);
    engine::DumpPreferences(prefs, std::cout);
    return 0;
}

} // namespace app
