#pragma once
// GameplayCameraController: the camera follows the swarm from behind and above during play.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/inject/Injections.h"
#include "framework/states/responses/StateResponses.h"
#include "game/swarm/CameraController.h"
#include "game/swarm/SwarmController.h"

/// Every physics step of its states, aims the camera springs at the swarm's centre: the camera
/// sits at the offset, backing off up to half as far again as the swarm spreads from 4 to 10
/// units off the centre line. The first step places the camera at the offset itself.
class GameplayCameraController : public engine::Component,
                                 public Orvane::GameStateManagement::Responses::IGameStateEnterResponse,
                                 public Orvane::GameStateManagement::Responses::IGameStateFixedUpdateResponse {
public:
    /// The springs to drive (injected).
    engine::Ref<CameraController> cameraController;
    /// Camera position relative to the swarm's centre, before the spread's scaling.
    engine::Vector3 offset{0, 10, -10};
    /// Look-at point relative to the swarm's centre.
    engine::Vector3 lookAtOffset{0, 5, 0};
    /// The swarm to follow (injected).
    engine::Ref<SwarmController> swarm;
    /// The camera has been placed once.
    bool inited = false;

    /// Nothing: the first physics step does the placing.
    void OnGameStateEnter() override {}
    /// Places the camera once, publishes "Span", sets both targets.
    void OnGameStateFixedUpdate() override;

    static void DeclareInjection(engine::Injections<GameplayCameraController>& i);
};
