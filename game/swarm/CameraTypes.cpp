/*
 * Enters three camera components in the type registry, each with the fields that data may set, and
 * two of them in the injection registry. The strings are the names used on the data side, so a
 * member can be renamed freely while its string stays the same. Changing a string changes what the
 * data has to say.
 */
#include "game/swarm/SwarmTypes.h"

#include "engine/data/TypeRegistry.h"
#include "engine/inject/Injections.h"
#include "game/swarm/CameraController.h"
#include "game/swarm/GameplayCameraController.h"
#include "game/swarm/SimpleCameraController.h"

void RegisterCameraTypes() {
    auto& types = engine::TypeRegistry::Instance();
    // Only the tuning values are listed; the springs' positions, velocities and targets are
    // running state and stay out.
    types.Register<CameraController>("CameraController")
        .Field("AngularFrequency", &CameraController::AngularFrequency)
        .Field("Damping", &CameraController::Damping)
        .Field("LAAngularFrequency", &CameraController::LAAngularFrequency)
        .Field("LADamping", &CameraController::LADamping);
    types.Register<GameplayCameraController>("GameplayCameraController")
        .Field("offset", &GameplayCameraController::offset)
        .Field("lookAtOffset", &GameplayCameraController::lookAtOffset);
    types.Register<SimpleCameraController>("SimpleCameraController")
        .Field("camera", &SimpleCameraController::camera)
        .Field("target", &SimpleCameraController::target)
        .Field("lookAtOffset", &SimpleCameraController::lookAtOffset)
        .Field("offset", &SimpleCameraController::offset)
        .Field("setInstantAtStart", &SimpleCameraController::setInstantAtStart)
        .Field("lerpAmount", &SimpleCameraController::lerpAmount)
        .Field("lerpLookPoint", &SimpleCameraController::lerpLookPoint)
        .Field("lerpLookPointAmount", &SimpleCameraController::lerpLookPointAmount);

    // CameraController gets its camera through its injected Construct, while
    // SimpleCameraController has a `camera` field and is not entered here.
    auto& injections = engine::InjectionRegistry::Instance();
    injections.Register<CameraController>();
    injections.Register<GameplayCameraController>();
}
