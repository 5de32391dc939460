#include "engine/core/CoreTypes.h"

#include "engine/core/Transform.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

void RegisterCoreTypes() {
    // Transform values are object keys in data files, not fields.
    TypeRegistry::Instance().Register<Transform>("Transform");
}

} // namespace engine
