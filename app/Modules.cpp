#include "app/Modules.h"

#include "engine/analytics/AnalyticsModule.h"
#include "engine/audio/AudioModule.h"
#include "engine/core/Engine.h"
#include "engine/inject/InjectModule.h"
#include "engine/input/InputModule.h"
#include "engine/prefs/PreferencesModule.h"
#include "engine/prefs/PreferencesPath.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Window.h"
#include "engine/routines/RoutinesModule.h"
#include "engine/tween/TweenModule.h"
#include "engine/ui/UIElements.h"
#include "engine/ui/UIEventSystem.h"
#include "framework/helpers/DebugOverlay.h"

namespace app {

std::filesystem::path AnalyticsPath(const Options& options) {
    if (!options.analyticsFile.empty()) return options.analyticsFile;
    const std::filesystem::path prefs =
        options.prefsFile.empty() ? engine::DefaultPreferencesPath() : std::filesystem::path(options.prefsFile);
    return engine::AnalyticsPathBeside(prefs);
}

void AddEngineModules(engine::Engine& engine, const Options& options) {
    auto& input = engine.AddModule(std::make_unique<engine::InputModule>());
    if (!options.inputScript.empty()) input.LoadScript(options.inputScript);
    if (!options.recordFile.empty()) input.StartRecording(options.recordFile);
    engine.AddModule(std::make_unique<engine::UIEventSystem>());
    engine.AddModule(std::make_unique<engine::RoutinesModule>());
    engine.AddModule(std::make_unique<engine::InjectModule>());
    engine.AddModule(engine::AudioModule::Create(options.headless));
    // Frame step 6 in the order the frame wants: routines resume, then tweens advance.
    engine.AddModule(std::make_unique<engine::TweenModule>());
    // A phone held upright; the window stays resizable and every screen keeps working in landscape.
    engine::WindowOptions window;
    window.width = 540;
    window.height = 960;
    auto& render = engine.AddModule(engine::RenderModule::Create(options.headless, window));
    render.AddOverlayDrawer([](engine::Engine& e, engine::Overlay2D& overlay) { engine::DrawUI(e, overlay); });
    if (engine::Window* window = render.window()) {
        input.SetScreenSize(glm::ivec2(render.ScreenSize()), glm::ivec2(window->Size()));
    } else {
        input.SetScreenSize(glm::ivec2(render.ScreenSize()));
    }
    engine.AddModule(std::make_unique<Orvane::Helpers::DebugOverlay>(engine));
    std::filesystem::path prefs = options.prefsFile.empty() ? engine::DefaultPreferencesPath() : std::filesystem::path(options.prefsFile);
    engine.AddModule(std::make_unique<engine::PreferencesModule>(prefs));
    engine.AddModule(std::make_unique<engine::AnalyticsModule>(AnalyticsPath(options)));
}

} // namespace app
