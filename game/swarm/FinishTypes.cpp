/*
 * Makes the finish controller loadable from data and open to injection; its two templates are data
 * fields, while swarm and camera arrive through DeclareInjection.
 */
#include "game/swarm/SwarmTypes.h"

#include "engine/data/TypeRegistry.h"
#include "engine/inject/Injections.h"
#include "game/swarm/FinishSequenceController.h"

void RegisterFinishTypes() {
    engine::TypeRegistry::Instance()
        .Register<FinishSequenceController>("FinishSequenceController")
        .Field("giantBallPrefab", &FinishSequenceController::giantBallPrefab)
        .Field("arrowPrefab", &FinishSequenceController::arrowPrefab);
    engine::InjectionRegistry::Instance().Register<FinishSequenceController>();
}
