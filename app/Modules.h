#pragma once
// Which engine services a run of the game gets, in the order the frame calls them.
#include "app/CommandLine.h"
#include "engine/render/Window.h"

namespace engine {
class Engine;
}

namespace app {

/// Adds every engine module the options call for: input first (the interface's event system
/// reads it in the same step), then the services of the frame, the preferences store last.
/// Throws EngineError when a file named on the command line cannot be used.
void AddEngineModules(engine::Engine& engine, const Options& options);

/// The window a windowed run opens: --size, fitted to the display unless it is a screenshot,
/// offscreen without a display only for a screenshot (or when SDL_VIDEODRIVER says so).
engine::WindowOptions WindowOptionsFor(const Options& options);

} // namespace app
