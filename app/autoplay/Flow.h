#pragma once
// The part of the game around one level that the bot has to get through: where the level waits
// for the first tap, how it ends, and how the next one comes.
#include <string>

namespace engine {
class Engine;
class GameObject;
} // namespace engine

namespace app::autoplay {

class Finger;

/// Where the game is, as the bot needs to know it.
enum class Phase {
    LOADING,    ///< between levels: nothing to do
    WAITING,    ///< a level is loaded and waits for the tap that starts it
    PLAYING,    ///< the swarm rolls: steer
    FINISHING,  ///< the finish sequence: wait for the aim, tap to shoot
    WON,        ///< the level was won (the end screen, if any, is up)
    LOST,       ///< the level was lost
};

/// The level flow a bot plays through. The bot calls Current before every frame and, depending
/// on it, Start or Continue; everything else it does is steering and aiming.
class Flow {
public:
    virtual ~Flow() = default;

    /// Loads the first scene; called once before the first frame.
    virtual void Begin(engine::Engine& engine) = 0;
    /// The phase of the game now.
    virtual Phase Current(engine::Engine& engine) = 0;
    /// The level being played, counted from 0 and not wrapped; valid from WAITING on.
    virtual int LevelIndex(engine::Engine& engine) = 0;
    /// The level's clone in the gameplay scene and the template it came from (nullptr when unknown).
    virtual const engine::GameObject* LevelRoot(engine::Engine& engine) = 0;
    virtual const engine::GameObject* LevelTemplate(engine::Engine& engine) = 0;
    /// Called every frame in WAITING: taps as the game asks to start the level.
    virtual void Start(engine::Engine& engine, Finger& finger) = 0;
    /// Called every frame in WON or LOST, after the result was taken: goes on to the next attempt.
    virtual void Continue(engine::Engine& engine, Finger& finger) = 0;
};

} // namespace app::autoplay
