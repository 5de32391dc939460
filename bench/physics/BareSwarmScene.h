#pragma once
// The benchmark scene in raw Bullet: no engine objects, the baseline of the engine's physics layer.
#include "bench/physics/SwarmBenchScene.h"

#include <memory>
#include <vector>

namespace swarm_bench {

/// Builds the scene of SwarmBenchScene.h straight on Bullet (same broadphase, solver settings and
/// layer filtering as the engine's world) and steps it as a game written on Bullet would.
class BareSwarmScene {
public:
    /// The layouts: the physics benchmarks' grid of balls apart, moved by teleports; the same grid
    /// of balls resting on the ground under gravity, never moved (Bullet's floor for N bodies); or
    /// the game's packed swarm.
    enum class Layout { GRID, RESTING, PACKED };

    explicit BareSwarmScene(int balls, Layout layout = Layout::GRID);
    ~BareSwarmScene();
    BareSwarmScene(const BareSwarmScene&) = delete;
    BareSwarmScene& operator=(const BareSwarmScene&) = delete;

    /// Zeroes every ball's velocity, teleports it forward and sideways, steps once, then reads every
    /// touching pair (contacts and trigger overlaps). The resting grid is only stepped and read.
    void Step();
    /// The packed swarm's step, the game's movement written on Bullet: centre and reach of the
    /// swarm, then for every ball its velocity set to what the cohesion force gives in one step,
    /// a teleport forward and sideways by the limited drag of the previous frame, the roll; one
    /// step; every touching pair read; pins hit for the first time knocked, with their balls gone.
    void StepSwarm();
    /// Balls left in the packed swarm.
    int BallCount() const;
    /// Touching pairs of the last step, and how many of them are trigger overlaps.
    int touching = 0, overlaps = 0;

    /// Creates and adds `count` more ball bodies in one go (Bullet's own cost of adding bodies).
    void AddBalls(int count);
    /// Creates and adds one ball body (as the game's ball template makes it) at each of `at`, with
    /// its radius, in one go.
    void AddBallsAt(const std::vector<packed::Place>& at);
    /// Removes the balls AddBalls or AddBallsAt added.
    void RemoveAddedBalls();

    struct Impl;

private:
    void CountTouching();

    std::unique_ptr<Impl> impl_;
    Layout layout_;
    int step_ = 0;
};

} // namespace swarm_bench
