#pragma once
// swarmbowl --prefs-dump: the stored preferences, for players and designers chasing progress.
#include "app/CommandLine.h"

namespace app {

/// Prints every stored key with its type and value, sorted by key; returns the exit code.
/// A store that does not exist yet is reported as empty and is not created.
int DumpPrefs(const Options& options);

} // namespace app
