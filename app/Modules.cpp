/*
 * Turns the command line's options into the modules an engine runs with, and into the window
 * settings and file paths those modules need. AddEngineModules does the assembly: it asks
 * WindowOptionsFor for the renderer's window and AnalyticsPath for the event file, and hands each
 * module to the engine. The order of its AddModule calls matters, since the frame calls the
 * modules in that order. OpenSoundLog stands apart: it expects the modules to be added already,
 * and its result belongs to the caller.
 */
#include "app/Modules.h"

#include "app/RenderStatsPublisher.h"
#include "app/ScriptWaits.h"
#include "app/StateLogParts.h"
#include "engine/analytics/AnalyticsModule.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/SoundLog.h"
#include "engine/core/Engine.h"
#include "engine/inject/InjectModule.h"
#include "engine/input/InputModule.h"
#include "engine/prefs/PreferencesModule.h"
#include "engine/prefs/PreferencesPath.h"
#include "engine/render/RenderModule.h"
#include "engine/routines/RoutinesModule.h"
#include "engine/tween/TweenModule.h"
#include "engine/ui/UIElements.h"
#include "engine/ui/UIEventSystem.h"
#include "framework/helpers/DebugOverlay.h"

namespace app {

engine::WindowOptions WindowOptionsFor(const Options& options) {
    engine::WindowOptions w;
    w.width = options.width;
    w.height = options.height;
    const bool screenshot = !options.screenshot.empty();
    // A picture must have the size asked for; a window on a small display had better fit.
    w.fitToDisplay = !screenshot;
    w.offscreenWithoutDisplay = screenshot;
    // A screenshot's frames step a fixed clock: waiting for the display would only slow them.
    if (screenshot) w.vsync = false;
    return w;
}

std::filesystem::path AnalyticsPath(const Options& options) {
    if (!options.analyticsFile.empty()) return options.analyticsFile;
    // Under --each without --analytics, prefsFile points into the run's temporary folder, so the
    // events land there too and are removed with it.
    const std::filesystem::path prefs =
        options.prefsFile.empty() ? engine::DefaultPreferencesPath() : std::filesystem::path(options.prefsFile);
    return engine::AnalyticsPathBeside(prefs);
}

void AddEngineModules(engine::Engine& engine, const Options& options) {
    auto& input = engine.AddModule(std::make_unique<engine::InputModule>());
    // Comes before LoadScript, so that a script with `wait state NAME` finds that kind already
    // known.
    AddGameScriptWaits(input);
    if (!options.inputScript.empty()) input.LoadScript(options.inputScript);
    if (!options.recordFile.empty()) input.StartRecording(options.recordFile);
    engine.AddModule(std::make_unique<engine::UIEventSystem>());
    engine.AddModule(std::make_unique<engine::RoutinesModule>());
    engine.AddModule(std::make_unique<engine::InjectModule>());
    engine.AddModule(engine::AudioModule::Create(options.headless));
    // Frame step 6 in the order the frame wants: routines resume, then tweens advance.
    engine.AddModule(std::make_unique<engine::TweenModule>());
    auto& render = engine.AddModule(engine::RenderModule::Create(options.headless, WindowOptionsFor(options)));
    // Must precede the calls below, which read the size back from the renderer to pass it to
    // input.
    render.SetScreenSize({float(options.width), float(options.height)});
    render.AddOverlayDrawer([](engine::Engine& e, engine::Overlay2D& overlay) { engine::DrawUI(e, overlay); });
    // A window fitted to a small display can differ from the size asked for, so input gets both
    // sizes; without a window there is only the screen size.
    if (engine::Window* window = render.window()) {
        input.SetScreenSize(glm::ivec2(render.ScreenSize()), glm::ivec2(window->Size()));
    } else {
        input.SetScreenSize(glm::ivec2(render.ScreenSize()));
    }
    engine.AddModule(std::make_unique<Orvane::Helpers::DebugOverlay>(engine));
    engine.AddModule(std::make_unique<RenderStatsPublisher>());
    // The same fallback as in AnalyticsPath: if the two differed, the event file would no longer
    // lie beside the store in use.
    std::filesystem::path prefs = options.prefsFile.empty() ? engine::DefaultPreferencesPath() : std::filesystem::path(options.prefsFile);
    engine.AddModule(std::make_unique<engine::PreferencesModule>(prefs));
    engine.AddModule(std::make_unique<engine::AnalyticsModule>(AnalyticsPath(options)));
    if (!options.stateLogFile.empty()) AddStateLog(engine, options.stateLogFile);
}

std::unique_ptr<engine::SoundLog> OpenSoundLog(engine::Engine& engine, const Options& options) {
    if (options.soundLog.empty()) return nullptr;
    return std::make_unique<engine::SoundLog>(engine, options.soundLog);
}

} // namespace app
