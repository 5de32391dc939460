#pragma once
// IBall: what the swarm and the track ask of a ball.

class SwarmController;

/// A swarm ball's behaviour, implemented by Ball and PhysicsBall on the ball's root object.
class IBall {
public:
    virtual ~IBall() = default;
    /// Plays the appearance animation.
    virtual void PopIn() = 0;
    /// Removes the ball from its swarm with a burst effect; a second call does nothing.
    virtual void Destroy() = 0;
    /// Starts a parabolic jump peaking at world y `jumpHeight`, `jumpSpeed` jumps per second;
    /// a ball in the air starts its arc again.
    virtual void Jump(float jumpHeight, float jumpSpeed) = 0;
    /// The ball has been destroyed.
    virtual bool Destroyed() const = 0;
    /// The ball is in a jump: movement leaves its height alone.
    virtual bool Flying() const = 0;
    /// The owning swarm, or nullptr. Valid for this call only.
    virtual SwarmController* Swarm() const = 0;
    /// Set by the swarm when it spawns the ball.
    virtual void SetSwarm(SwarmController* swarm) = 0;
};
