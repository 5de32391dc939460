#pragma once
// BallThrowTest: drops and throws a test ball when T is pressed and logs what it hits.
#include "engine/core/Component.h"

#include "engine/audio/AudioClip.h"

#include <memory>

/// Needs a Rigidbody and a collider on its object. Adds a CollisionRegistry before the first frame.
class BallThrowTest : public engine::Component {
public:
    /// Acceleration of the throw along world forward, units/s² for one step.
    float power = 10;
    /// Base mass of the ball in kilograms; each throw adds a random amount in [-1, 1].
    float mass = 50;
    /// Uniform scale of the ball.
    float scale = 5;

    void Start() override;
    void Update() override;
};

/// An empty placeholder component.
class GenericTestScript : public engine::Component {
public:
    /// Never played.
    std::shared_ptr<const engine::AudioClip> clip;
};
