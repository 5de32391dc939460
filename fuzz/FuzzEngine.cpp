#include "fuzz/FuzzEngine.h"

#include "app/Registration.h"
#include "engine/core/Log.h"

#include <memory>

namespace swarm_fuzz {

engine::Engine& Engine() {
    static std::unique_ptr<engine::Engine> engine = [] {
        engine::Log::SetStderr(false);
        app::RegisterAllTypes();
        engine::EngineConfig config;
        config.dataDir = SWARMBOWL_ASSETS_DIR;
        config.headless = true;
        return std::make_unique<engine::Engine>(config);
    }();
    return *engine;
}

} // namespace swarm_fuzz
