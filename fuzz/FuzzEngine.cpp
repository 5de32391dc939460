#include "fuzz/FuzzEngine.h"

#include "app/Registration.h"
#include "engine/core/Log.h"


namespace swarm_fuzz {

engine::Engine& Engine() {
    // Never destroyed: at exit the static tables its objects unregister from are gone already
    // (the game's engine lives in main and goes before them).
    static engine::Engine* engine = [] {
        engine::Log::SetStderr(false);
        app::RegisterAllTypes();
        engine::EngineConfig config;
        config.dataDir = SWARMBOWL_ASSETS_DIR;
        config.headless = true;
        return new engine::Engine(config);
    }();
    return *engine;
}

} // namespace swarm_fuzz
