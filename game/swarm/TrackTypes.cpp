/*
 * Makes the track components known to the type registry, so that scene data can refer to them by
 * name and fill in the listed fields. Types without a Field call are registered by name alone. The
 * strings are the keys data uses, so renaming one breaks the scenes that hold it, even when the
 * member keeps its name.
 */
#include "game/swarm/SwarmTypes.h"

#include "engine/data/TypeRegistry.h"
#include "game/swarm/CullingController.h"
#include "game/swarm/Deactivatable.h"
#include "game/swarm/GiantBallPosition.h"
#include "game/swarm/GiantPin.h"
#include "game/swarm/Moving.h"
#include "game/swarm/Pin.h"
#include "game/swarm/Spinning.h"
#include "game/swarm/StatsController.h"

void RegisterTrackTypes() {
    auto& types = engine::TypeRegistry::Instance();
    types.Register<Pin>("Pin");
    types.Register<GiantPin>("GiantPin");
    types.Register<GiantBallPosition>("GiantBallPosition");
    types.Register<Deactivatable>("Deactivatable");
    types.Register<Moving>("Moving")
        .Field("axis", &Moving::axis)
        .Field("speed", &Moving::speed)
        .Field("length", &Moving::length)
        .Field("initialProgress", &Moving::initialProgress)
        .Field("direction", &Moving::direction);
    types.Register<Spinning>("Spinning")
        .Field("axis", &Spinning::axis)
        .Field("velocity", &Spinning::velocity)
        .Field("initial", &Spinning::initial);
    // The range comes from the component itself, which keeps the bound on processPerFrame in one
    // place.
    types.Register<CullingController>("CullingController")
        .Field("processPerFrame", &CullingController::processPerFrame, CullingController::PROCESS_PER_FRAME_RANGE)
        .Field("maxDistance", &CullingController::maxDistance);
    types.Register<StatsController>("StatsController");
}
