#pragma once
// Which engine services a run of the game gets, in the order the frame calls them.
#include "app/CommandLine.h"

namespace engine {
class Engine;
}

namespace app {

/// Adds every engine module the options call for: input first (the interface's event system
/// reads it in the same step), then the services of the frame, the preferences store last.
/// Throws EngineError when a file named on the command line cannot be used.
void AddEngineModules(engine::Engine& engine, const Options& options);

} // namespace app
