/*
 * Makes the demo's installer and director known to the type registry by name, without data fields.
 */
#include "engine/data/TypeRegistry.h"
#include "game/swarm/SwarmTypes.h"
#include "game/swarm/demo/SwarmDemoDirector.h"
#include "game/swarm/demo/SwarmDemoInstaller.h"

void RegisterSwarmDemoTypes() {
    auto& types = engine::TypeRegistry::Instance();
    types.Register<SwarmDemoInstaller>("SwarmDemoInstaller");
    types.Register<SwarmDemoDirector>("SwarmDemoDirector");
}
