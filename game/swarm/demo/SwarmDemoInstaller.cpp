/*
 * Sets up the demo scene's container: four services are looked up in the hierarchy, while the
 * input manager is bound both as itself and as IInputManager, so a component can ask for either.
 */
#include "game/swarm/demo/SwarmDemoInstaller.h"

#include "engine/inject/Container.h"
#include "engine/render/Camera.h"
#include "game/swarm/CameraController.h"
#include "game/swarm/InputManager.h"
#include "game/swarm/SwarmController.h"
#include "game/swarm/SwarmMovement.h"

void SwarmDemoInstaller::InstallBindings(engine::Container& container) {
    container.BindFromHierarchy<engine::Camera>();
    container.BindInterfacesAndSelfTo<InputManager, IInputManager>();
    container.BindFromHierarchy<SwarmController>();
    container.BindFromHierarchy<CameraController>();
    container.BindFromHierarchy<ISwarmMovementController>();
}
