#pragma once
// The swarm benchmarks' game: a headless engine with the modules of a headless run and a gameplay
// scene built from the game's own components, laid out as the packed scene of SwarmBenchScene.h.
#include "bench/physics/SwarmBenchScene.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"

#include <memory>
#include <vector>

class SwarmController;

namespace swarm_bench {

/// The bus, the effects the balls burst with, a state manager in GAME__PLAYING, the input
/// manager, a swarm of the shipped "Ball" template with its movement controller under a state
/// watcher; a track of ground, side walls, trigger gate pairs and pins.
class GameSwarmScene {
public:
    /// The scene after its first frame, with the swarm's first ball. With `balls` above 1 the
    /// swarm is then set to that many, their pop-in finished, and packed as packed::Start gives.
    explicit GameSwarmScene(int balls);
    ~GameSwarmScene();
    GameSwarmScene(const GameSwarmScene&) = delete;
    GameSwarmScene& operator=(const GameSwarmScene&) = delete;

    /// One engine frame of STEP seconds (one physics step) with the drag's pointer event of this
    /// frame (packed::DragX): input, fixed step, Update, LateUpdate, end of frame.
    void Frame();

    /// SetBallsAmount(n) on the swarm, then its bodies placed in the physics world as the next
    /// step would place them, so that the call's whole cost is measured.
    void SetBallsAmount(int n);
    /// World positions and collider radii of the swarm's balls from index `first` on.
    std::vector<packed::Place> BallPlaces(std::size_t first) const;

    SwarmController& swarm() const;
    /// Touching pairs (contacts and trigger overlaps) after the last step.
    int TouchingPairs() const;

private:
    std::unique_ptr<engine::Engine> engine_;
    engine::Ref<SwarmController> swarm_;
    int frame_ = 0;
};

} // namespace swarm_bench
