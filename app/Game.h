#pragma once
// Running the game: the engine with its modules, the first scene, the frame loop.
#include "app/CommandLine.h"

namespace app {

/// Runs the game as the options say; returns the process exit code.
int RunGame(const Options& options);

} // namespace app
