/*
 * Makes the core swarm components known to the type registry by name, with the fields that data
 * may set, and adds three of them to the injection registry. RegisterSwarmTypes is the entry point
 * for the whole gameplay: it runs this core group first and then the trigger, track, camera,
 * finish and demo groups.
 */
#include "game/swarm/SwarmTypes.h"

#include "engine/inject/Injections.h"
#include "game/swarm/Ball.h"
#include "game/swarm/InputManager.h"
#include "game/swarm/SwarmController.h"
#include "game/swarm/SwarmMovement.h"

namespace {
// Input is read before the game; balls clear their velocity before the movement pushes them.
constexpr int INPUT_ORDER = -500;
// The movement controllers set no order below, so this must stay lower than the order they get
// without one.
constexpr int BALL_ORDER = -100;
} // namespace

void RegisterSwarmCoreTypes() {
    auto& types = engine::TypeRegistry::Instance();
    types.Register<SwarmController>("SwarmController").Field("ballPrefab", &SwarmController::ballPrefab);
    types.Register<Ball>("Ball").Order(BALL_ORDER);
    types.Register<PhysicsBall>("PhysicsBall").Order(BALL_ORDER);
    types.Register<InputManager>("InputManager").Order(INPUT_ORDER);
    // Holds the field both controllers share; they take it over through Inherit instead of naming
    // it again.
    types.Register<SwarmMovementBase>("SwarmMovementBase")
        .Field("centripetalForceMult", &SwarmMovementBase::centripetalForceMult);
    types.Register<SwarmMovementController>("SwarmMovementController")
        .Inherit<SwarmMovementBase>()
        .Field("inputMultiplier", &SwarmMovementController::inputMultiplier);
    types.Register<PhysicsSwarmMovementController>("PhysicsSwarmMovementController")
        .Inherit<SwarmMovementBase>()
        .Field("forwardPidKp", &PhysicsSwarmMovementController::forwardPidKp)
        .Field("sidewaysPidKp", &PhysicsSwarmMovementController::sidewaysPidKp);

    // Type registration does not cover injection: a component that is to be injected needs an
    // entry here too.
    auto& injections = engine::InjectionRegistry::Instance();
    injections.Register<SwarmController>();
    injections.Register<SwarmMovementController>();
    injections.Register<PhysicsSwarmMovementController>();
}

void RegisterSwarmTypes() {
    RegisterSwarmCoreTypes();
    RegisterTriggerTypes();
    RegisterTrackTypes();
    RegisterCameraTypes();
    RegisterFinishTypes();
    RegisterSwarmDemoTypes();
}
