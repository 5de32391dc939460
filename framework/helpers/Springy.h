#pragma once
// Damped springs that keep their own state: a value pulled towards a target by Maths::NumericSpring,
// advanced by whoever owns them with its own time step.
#include "engine/core/Math.h"

#include <optional>

namespace Orvane::Helpers {

/// A scalar spring. Starts at rest on its own target when the initial velocity is 0.
class SpringyFloat {
public:
    /// `dampingRatio` ζ (1 = critically damped); `angularFrequency` ω in radians per second.
    SpringyFloat(float initialValue, float initialVelocity, float dampingRatio, float angularFrequency);

    /// One spring step of `dt` seconds towards the target; returns this spring for chaining.
    SpringyFloat& Update(float dt);
    /// Stores a new target; value and velocity are untouched until the next Update.
    SpringyFloat& SetTarget(float target);

    /// The current value.
    float Value() const { return value; }
    /// Replaces the current value only.
    void Value(float v) { value = v; }
    /// The current rate of change per second.
    float Velocity() const { return velocity; }
    /// Replaces the current velocity only.
    void Velocity(float v) { velocity = v; }
    /// Damping ratio ζ.
    float DampingRatio() const { return _dampingRatio; }
    void DampingRatio(float zeta) { _dampingRatio = zeta; }
    /// Angular frequency ω, radians per second.
    float AngularFrequency() const { return _angularFrequency; }
    void AngularFrequency(float omega) { _angularFrequency = omega; }

private:
    float value;
    float velocity;
    float target;
    float _dampingRatio;
    float _angularFrequency;
};

/// A 3-vector spring; one damping ratio and one frequency for all three components.
class SpringyVector3 {
public:
    /// An absent vector counts as zero; value and target start at `initialValue`.
    SpringyVector3(std::optional<engine::Vector3> initialValue, std::optional<engine::Vector3> initialVelocity,
                   float dampingRatio, float angularFrequency);

    /// One spring step of `dt` seconds towards the target; returns this spring for chaining.
    SpringyVector3& Update(float dt);
    /// Stores a new target; value and velocity are untouched until the next Update.
    SpringyVector3& SetTarget(const engine::Vector3& target);

    /// The current value.
    const engine::Vector3& Value() const { return value; }
    /// Replaces the current value only.
    void Value(const engine::Vector3& v) { value = v; }
    /// The current rate of change per second.
    const engine::Vector3& Velocity() const { return velocity; }
    /// Replaces the current velocity only.
    void Velocity(const engine::Vector3& v) { velocity = v; }
    /// Damping ratio ζ.
    float DampingRatio() const { return _dampingRatio; }
    void DampingRatio(float zeta) { _dampingRatio = zeta; }
    /// Angular frequency ω, radians per second.
    float AngularFrequency() const { return _angularFrequency; }
    void AngularFrequency(float omega) { _angularFrequency = omega; }

private:
    engine::Vector3 value;
    engine::Vector3 velocity;
    engine::Vector3 target;
    float _dampingRatio;
    float _angularFrequency;
};

} // namespace Orvane::Helpers
