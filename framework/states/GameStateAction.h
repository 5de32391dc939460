#pragma once
// The two queued actions of a state change: leaving the old state and entering the new one.
#include "engine/routines/Task.h"
#include "framework/states/GameState.h"
#include "framework/states/GameStateConfig.h"

#include <chrono>

namespace Orvane::GameStateManagement {

class GameStateManager;

/// One queued step of a state change.
class IGameStateAction {
public:
    virtual ~IGameStateAction() = default;
    /// The state this action writes into the manager's current state before it runs.
    virtual GameState GetTargetState() const = 0;
    /// Runs the action; the task completes when it is done. `config` is the record of the state
    /// that was current before this action, `oldState` that state itself. The task is bound to
    /// `manager`: it is dropped unresumed when the manager is destroyed meanwhile.
    virtual engine::Task Execute(GameStateConfig config, GameStateManager& manager, GameState oldState) = 0;
};

/// Announces the exit start, waits the hide time on real time, then announces the exit.
class GameStateExitAction : public IGameStateAction {
public:
    /// The state being left.
    GameState targetState = GameState::ENTRY;

    explicit GameStateExitAction(GameState target) : targetState(target) {}
    GameState GetTargetState() const override { return targetState; }
    /// onExitStart(targetState, oldState), the wait of config.hideTimeout, onExit(targetState, oldState).
    engine::Task Execute(GameStateConfig config, GameStateManager& manager, GameState oldState) override;

    /// `hideTimeout` seconds as whole milliseconds, rounded to the nearest with halves away from
    /// zero (0.0004 gives 0, 0.0005 gives 1). A negative time gives 0.
    static std::chrono::milliseconds HideMilliseconds(float hideTimeout);
};

/// Announces the new state; completes at once.
class GameStateEnterAction : public IGameStateAction {
public:
    /// The state being entered.
    GameState targetState = GameState::ENTRY;

    explicit GameStateEnterAction(GameState target) : targetState(target) {}
    GameState GetTargetState() const override { return targetState; }
    /// onEnter(targetState, oldState); `config` is not used.
    engine::Task Execute(GameStateConfig config, GameStateManager& manager, GameState oldState) override;
};

} // namespace Orvane::GameStateManagement
