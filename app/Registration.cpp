#include "app/Registration.h"

#include "app/sandbox/LifecycleLogger.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/CoreTypes.h"

namespace app {

void RegisterAllTypes() {
    engine::RegisterCoreTypes();
    engine::RegisterAudioTypes();
    RegisterSandboxTypes();
}

} // namespace app
