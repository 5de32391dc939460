#include "app/Registration.h"

#include "app/sandbox/LifecycleLogger.h"
#include "engine/core/CoreTypes.h"

namespace app {

void RegisterAllTypes() {
    engine::RegisterCoreTypes();
    RegisterSandboxTypes();
}

} // namespace app
