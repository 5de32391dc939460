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

/// The steering rules both controllers apply to every ball, as plain functions.
namespace SwarmSteering {
/// `s` limited so the outermost ball of the swarm `reach` surveyed (its minX and maxX) stops
/// exactly at ±TRACK_HALF_WIDTH, or 0 once it is there.
float Limit(float s, const SwarmSurvey& reach);
/// Pulls each ball of `swarm` towards `centre` with a continuous force growing with the square of
/// its distance, reaching the bodies through what the swarm remembers of them.
void Cohere(const SwarmController& swarm, const engine::Vector3& centre, float centripetalForceMult);
} // namespace SwarmSteering

/// What both movement controllers share: their collaborators, the pull that holds the swarm
/// together, and one physics step's walk over the balls. Not registered itself.
class SwarmMovementBase : public engine::Component,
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

    /// One physics step of movement: measure the swarm's reach, pull the balls together, move
    /// each one by the limited drag (MoveBall), keep the grounded ones on the track.
    void OnGameStateFixedUpdate() override;

    static void DeclareInjection(engine::Injections<SwarmMovementBase>& i);

protected:
    /// Drag value → sideways displacement before the track's limits.
    virtual float SidewaysOf(float drag) const = 0;
    /// Moves ball `index` of `swarm` (transform `t`) by this step, `sideways` already limited.
    virtual void MoveBall(SwarmController& swarm, std::size_t index, engine::Transform& t, float sideways,
                          float step) = 0;
    /// Moves every ball (MoveBall) and keeps the grounded ones on the track.
    virtual void MoveAll(SwarmController& swarm, float sideways, float step);
};

/// Moves the balls by position every physics step of its states (made for Ball): forward at
/// MOVE_SPEED, sideways by the drag, inside the track, held together, on the ground unless jumping.
class SwarmMovementController : public SwarmMovementBase {
public:
    /// Drag value → sideways units per physics step.
    float inputMultiplier = 560;

    static void DeclareInjection(engine::Injections<SwarmMovementController>& i);

protected:
    float SidewaysOf(float drag) const override { return drag * inputMultiplier; }
    void MoveBall(SwarmController& swarm, std::size_t index, engine::Transform& t, float sideways, float step) override;
    /// The move and the grounding of a ball at the scene's root in one write (the same place two
    /// writes give it), in one pass over the swarm; a ball under a parent as MoveAll does.
    void MoveAll(SwarmController& swarm, float sideways, float step) override;
};

/// Moves the balls by impulses every physics step of its states (made for PhysicsBall): a
/// proportional controller on the forward speed plus a sideways push from the drag.
class PhysicsSwarmMovementController : public SwarmMovementBase {
public:
    /// Gain of the forward speed correction.
    float forwardPidKp = 1;
    /// Gain of the sideways steering impulse.
    float sidewaysPidKp = 120;

    static void DeclareInjection(engine::Injections<PhysicsSwarmMovementController>& i);

protected:
    // A fixed factor: this controller has no input multiplier.
    float SidewaysOf(float drag) const override { return drag * 360.0f; }
    void MoveBall(SwarmController& swarm, std::size_t index, engine::Transform& t, float sideways, float step) override;
};
