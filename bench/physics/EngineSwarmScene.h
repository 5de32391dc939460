#pragma once
// The benchmark scene built from engine objects: rigid bodies, sphere colliders, trigger
// colliders and pins, moved through their transforms, every contact delivered to a component.
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"

#include <memory>
#include <vector>

namespace engine {
class GameObject;
class Rigidbody;
}

namespace swarm_bench {

/// Counts every contact its object hears of (all balls, pins and gates carry one).
extern long long g_heardContacts;

/// A headless engine holding the scene of SwarmBenchScene.h.
class EngineSwarmScene {
public:
    explicit EngineSwarmScene(int balls);
    ~EngineSwarmScene();

    /// One frame of 0.02 s: the mover's FixedUpdate teleports the balls, then the physics step.
    void Step();
    engine::Engine& engine() { return *engine_; }

    /// Adds `count` ball objects with a Rigidbody and a SphereCollider and places them in the world.
    void AddBalls(int count);
    /// Removes what AddBalls added.
    void RemoveAddedBalls();

private:
    std::unique_ptr<engine::Engine> engine_;
    std::vector<engine::Ref<engine::GameObject>> added_;
};

} // namespace swarm_bench
