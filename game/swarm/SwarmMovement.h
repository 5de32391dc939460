#pragma once
// The two swarm movement controllers and the steering rules they share.
#include "engine/inject/Injections.h"
#include "engine/render/Camera.h"
#include "framework/states/responses/StateResponses.h"
#include "game/swarm/InputManager.h"
#include "game/swarm/SwarmController.h"

/// Marks the gameplay scene's one movement controller.
class ISwarmMovementController {
public:
    virtual ~ISwarmMovementController() = default;
};

/// The swarm's sideways reach this step, taken from 0: minX ≤ 0 ≤ maxX.
struct SwarmExtent {
    float minX = 0;
    float maxX = 0;
};

/// The steering rules both controllers apply to every ball, as plain functions.
namespace SwarmSteering {
/// The reach of the live, active balls in `balls`.
SwarmExtent Measure(const std::vector<engine::Ref<engine::Transform>>& balls);
/// `s` limited so the outermost ball stops exactly at ±TRACK_HALF_WIDTH, or 0 once it is there.
float Limit(float s, const SwarmExtent& extent);
/// Pulls each ball towards `centre` with a continuous force growing with the square of its distance.
void Cohere(const std::vector<engine::Ref<engine::Transform>>& balls, const engine::Vector3& centre,
            float centripetalForceMult);
/// The same for the balls of `swarm`, reaching their bodies through what the swarm remembers of them.
void Cohere(const SwarmController& swarm, const engine::Vector3& centre, float centripetalForceMult);
} // namespace SwarmSteering

/// Moves the balls by position every physics step of its states (made for Ball): forward at
/// MOVE_SPEED, sideways by the drag, inside the track, held together, on the ground unless jumping.
class SwarmMovementController : public engine::Component,
                                public Orvane::GameStateManagement::Responses::IGameStateFixedUpdateResponse,
                                public ISwarmMovementController {
public:
    /// Drag source (injected).
    engine::InterfaceRef<IInputManager> input;
    /// The swarm to move (injected).
    engine::Ref<SwarmController> swarm;
    /// Scene camera (injected); not read by the movement.
    engine::Ref<engine::Camera> cam;
    /// Strength of the pull towards the swarm's centre.
    float centripetalForceMult = 0.1f;
    /// Drag value → sideways units per physics step.
    float inputMultiplier = 560;

    /// One physics step of movement.
    void OnGameStateFixedUpdate() override;

    static void DeclareInjection(engine::Injections<SwarmMovementController>& i);
};

/// Moves the balls by impulses every physics step of its states (made for PhysicsBall): a
/// proportional controller on the forward speed plus a sideways push from the drag.
class PhysicsSwarmMovementController : public engine::Component,
                                       public Orvane::GameStateManagement::Responses::IGameStateFixedUpdateResponse,
                                       public ISwarmMovementController {
public:
    /// Drag source (injected).
    engine::InterfaceRef<IInputManager> input;
    /// The swarm to move (injected).
    engine::Ref<SwarmController> swarm;
    /// Scene camera (injected); not read by the movement.
    engine::Ref<engine::Camera> cam;
    /// Strength of the pull towards the swarm's centre.
    float centripetalForceMult = 0.1f;
    /// Gain of the forward speed correction.
    float forwardPidKp = 1;
    /// Gain of the sideways steering impulse.
    float sidewaysPidKp = 120;

    /// One physics step of movement.
    void OnGameStateFixedUpdate() override;

    static void DeclareInjection(engine::Injections<PhysicsSwarmMovementController>& i);
};
