/*
 * Makes the ball triggers and their helpers known to the type registry. Triggers that build on
 * BaseBallTrigger pull in its registration through Inherit and then add their own fields, so a
 * change to the base entry reaches them as well.
 */
#include "game/swarm/SwarmTypes.h"

#include "engine/data/TypeRegistry.h"
#include "game/swarm/BaseBallTrigger.h"
#include "game/swarm/DestroyBallTrigger.h"
#include "game/swarm/FinishTrigger.h"
#include "game/swarm/MathBallTrigger.h"
#include "game/swarm/MathBallTriggerDisplay.h"
#include "game/swarm/MutuallyExclusiveTrigger.h"
#include "game/swarm/TrampolineTrigger.h"

void RegisterTriggerTypes() {
    auto& types = engine::TypeRegistry::Instance();
    // Registered ahead of the types that inherit it; the range travels with maxActivations.
    types.Register<BaseBallTrigger>("BaseBallTrigger").Field("maxActivations", &BaseBallTrigger::maxActivations, BaseBallTrigger::MAX_ACTIVATIONS_RANGE);
    types.Register<MathBallTrigger>("MathBallTrigger")
        .Inherit<BaseBallTrigger>()
        .Field("operation", &MathBallTrigger::operation)
        .Field("operationValue", &MathBallTrigger::operationValue);
    types.Register<MathBallTriggerDisplay>("MathBallTriggerDisplay").Field("trigger", &MathBallTriggerDisplay::trigger);
    types.Register<DestroyBallTrigger>("DestroyBallTrigger").Inherit<BaseBallTrigger>();
    types.Register<TrampolineTrigger>("TrampolineTrigger")
        .Inherit<BaseBallTrigger>()
        .Field("jumpHeight", &TrampolineTrigger::jumpHeight)
        .Field("jumpSpeed", &TrampolineTrigger::jumpSpeed);
    types.Register<FinishTrigger>("FinishTrigger").Inherit<BaseBallTrigger>();
    // Registered without Inherit, like the display above: neither takes maxActivations from data,
    // and each points at another object through its field.
    types.Register<MutuallyExclusiveTrigger>("MutuallyExclusiveTrigger")
        .Field("otherTrigger", &MutuallyExclusiveTrigger::otherTrigger);
}
