#pragma once
// Where the game keeps its preferences file unless the command line names one.
#include <filesystem>

namespace engine {

/// $XDG_DATA_HOME/swarmbowl/prefs.sqlite3 when XDG_DATA_HOME is an absolute path, else
/// $HOME/.local/share/swarmbowl/prefs.sqlite3 (the home from the password database when HOME
/// is unset). In the browser build: swarmbowl/prefs.sqlite3 in BROWSER_STORAGE_FOLDER. Creates nothing: the store creates the missing folders when it opens the file.
std::filesystem::path DefaultPreferencesPath();

} // namespace engine
