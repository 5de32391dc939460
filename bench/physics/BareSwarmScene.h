#pragma once
// The benchmark scene in raw Bullet: no engine objects, the baseline of the engine's physics layer.
#include <memory>
#include <vector>

namespace swarm_bench {

/// Builds the scene of SwarmBenchScene.h straight on Bullet (same broadphase, solver settings and
/// layer filtering as the engine's world) and steps it as a game written on Bullet would.
class BareSwarmScene {
public:
    explicit BareSwarmScene(int balls);
    ~BareSwarmScene();
    BareSwarmScene(const BareSwarmScene&) = delete;
    BareSwarmScene& operator=(const BareSwarmScene&) = delete;

    /// Zeroes every ball's velocity, teleports it forward and sideways, steps once, then reads every
    /// touching pair (contacts and trigger overlaps).
    void Step();
    /// Touching pairs of the last step, and how many of them are trigger overlaps.
    int touching = 0, overlaps = 0;

    /// Creates and adds `count` more ball bodies in one go (Bullet's own cost of adding bodies).
    void AddBalls(int count);
    /// Removes the balls AddBalls added.
    void RemoveAddedBalls();

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
    int step_ = 0;
};

} // namespace swarm_bench
