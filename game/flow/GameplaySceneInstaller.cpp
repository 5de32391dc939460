/*
 * Fills the gameplay scene's container with the objects its components ask for. The settings and
 * the camera come from the installer's own fields, the rest from the scene; among them are all
 * five arguments of GamePlayController's Construct.
 */
#include "game/flow/GameplaySceneInstaller.h"

#include "engine/core/Errors.h"
#include "engine/inject/Container.h"
#include "engine/render/Camera.h"
#include "framework/effects/EasyEffects.h"
#include "framework/effects/EasySounds.h"
#include "game/flow/GamePlayController.h"
#include "game/flow/LevelManager.h"
#include "game/swarm/CameraController.h"
#include "game/swarm/CullingController.h"
#include "game/swarm/GameplayCameraController.h"
#include "game/swarm/InputManager.h"
#include "game/swarm/StatsController.h"
#include "game/swarm/SwarmController.h"
#include "game/swarm/SwarmMovement.h"

void GameplaySceneInstaller::InstallBindings(engine::Container& container) {
    using namespace Orvane::GameStateManagement::Responses;
    GameSettings* settings = gameSettings.Get();
    // Tested before the first binding, since BindInstance below needs a reference to a real
    // object.
    if (!settings) throw engine::EngineError("GameplaySceneInstaller: gameSettings is not set");
    container.BindInstance(*settings);
    // One controller answers to its own type and to four interfaces; IInitializable is the one
    // that gets Initialize called.
    container.BindInterfacesAndSelfTo<GamePlayController, engine::IInitializable, IGameStateEnterResponse,
                                      IGameStateExitResponse, IGameStateUpdateResponse>();
    container.BindInstance(gameCamera);
    container.BindFromHierarchy<CameraController>();
    // Bound by interface, as is the swarm movement below, so consumers ask for the interface and
    // not for the implementing class.
    container.BindFromHierarchy<IInputManager>();
    container.BindFromHierarchy<Orvane::EasyEffects>();
    container.BindFromHierarchy<Orvane::EasySounds>();
    container.BindFromHierarchy<LevelManager>();
    container.BindFromHierarchy<SwarmController>();
    container.BindFromHierarchy<ISwarmMovementController>();
    container.BindFromHierarchy<GameplayCameraController>();
    container.BindFromHierarchy<CullingController>();
    container.BindFromHierarchy<StatsController>();
}
