#include "app/Registration.h"

#include "app/sandbox/LifecycleLogger.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/CoreTypes.h"
#include "engine/physics/PhysicsTypes.h"
#include "framework/helpers/CollisionRegistry.h"
#include "framework/helpers/HelpersTypes.h"

namespace app {

void RegisterAllTypes() {
    engine::RegisterCoreTypes();
    engine::RegisterAudioTypes();
    engine::RegisterPhysicsTypes();
    Orvane::Helpers::RegisterHelpersTypes();
    Orvane::Helpers::RegisterCollisionRegistryType();
    RegisterSandboxTypes();
}

} // namespace app
