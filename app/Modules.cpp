#include "app/Modules.h"

#include "engine/audio/AudioModule.h"
#include "engine/core/Engine.h"
#include "engine/input/InputModule.h"
#include "engine/prefs/PreferencesModule.h"
#include "engine/prefs/PreferencesPath.h"
#include "engine/tween/TweenModule.h"
#include "engine/ui/UIEventSystem.h"

namespace app {

void AddEngineModules(engine::Engine& engine, const Options& options) {
    auto& input = engine.AddModule(std::make_unique<engine::InputModule>());
    if (!options.inputScript.empty()) input.LoadScript(options.inputScript);
    if (!options.recordFile.empty()) input.StartRecording(options.recordFile);
    engine.AddModule(std::make_unique<engine::UIEventSystem>());
    engine.AddModule(engine::AudioModule::Create(options.headless));
    // Frame step 6 in the order the frame wants: routines resume, then tweens advance.
    engine.AddModule(std::make_unique<engine::TweenModule>());
    std::filesystem::path prefs = options.prefsFile.empty() ? engine::DefaultPreferencesPath() : std::filesystem::path(options.prefsFile);
    engine.AddModule(std::make_unique<engine::PreferencesModule>(prefs));
}

} // namespace app
