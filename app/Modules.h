#pragma once
// Which engine services a run of the game gets, in the order the frame calls them.
#include "app/CommandLine.h"
#include "engine/render/Window.h"

#include <filesystem>
#include <memory>

namespace engine {
class Engine;
class SoundLog;
}

namespace app {

/// The analytics event file: --analytics, else analytics.jsonl beside the preferences store
/// (--prefs or the default one).
std::filesystem::path AnalyticsPath(const Options& options);

/// Adds every engine module the options call for: input first (the interface's event system
/// reads it in the same step), then the services of the frame, the preferences store and the analytics file last.
/// Throws EngineError when a file named on the command line cannot be used.
void AddEngineModules(engine::Engine& engine, const Options& options);

/// The sound log of --sound-log on `engine` (its modules added), or nothing when it was not asked
/// for. Its owner lets it go before the engine. Throws EngineError when the file cannot be written.
std::unique_ptr<engine::SoundLog> OpenSoundLog(engine::Engine& engine, const Options& options);

/// The window a windowed run opens: --size, fitted to the display unless it is a screenshot,
/// offscreen without a display only for a screenshot (or when SDL_VIDEODRIVER says so).
engine::WindowOptions WindowOptionsFor(const Options& options);

} // namespace app
