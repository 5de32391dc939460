#pragma once
// Ball and PhysicsBall: the two behaviours a swarm ball can have.
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "game/swarm/IBall.h"

/// What both ball kinds share: pop-in, rolling, jumping and the burst. Not registered itself.
class BallBehaviour : public engine::Component, public IBall {
public:
    void PopIn() override;
    void Destroy() override;
    void Jump(float jumpHeight, float jumpSpeed) override;
    bool Destroyed() const override { return destroyed_; }
    bool Flying() const override { return flying_; }
    SwarmController* Swarm() const override;
    void SetSwarm(SwarmController* swarm) override;

    /// Finds the rigid body and the "Display" child and remembers the starting position.
    void Start() override;
    /// Rolls the ball by the way it moved since the last step and carries a jump on.
    void FixedUpdate() override;

    /// The ball's own rigid body (after Start).
    engine::Ref<engine::Rigidbody> rb;
    /// Progress through the current jump: 0 at take-off, 1 or more at landing.
    float jumpProgress = 0;
    /// Peak world y of the ball's centre in the current jump.
    float jumpHeight = 1;
    /// Jump progress per second.
    float jumpSpeed = 1;
    /// World position at the previous physics step.
    engine::Vector3 lastPos{0};
    /// The visible body: the direct child named "Display" (after Start).
    engine::Ref<engine::Transform> display;

protected:
    /// `clearsVelocity`: the ball is placed by position each step and keeps no momentum.
    explicit BallBehaviour(bool clearsVelocity) : clearsVelocity_(clearsVelocity) {}

private:
    bool clearsVelocity_;
    engine::Ref<SwarmController> swarm_;
    bool destroyed_ = false;
    bool flying_ = false;
};

/// A ball moved by position (SwarmMovementController): its velocity is cleared at the start of
/// every physics step, so a force acts for that one step only.
class Ball final : public BallBehaviour {
public:
    Ball() : BallBehaviour(true) {}
};

/// A ball moved by forces (PhysicsSwarmMovementController): it keeps its momentum.
class PhysicsBall final : public BallBehaviour {
public:
    PhysicsBall() : BallBehaviour(false) {}
};
