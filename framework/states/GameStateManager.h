#pragma once
// GameStateManager: the game's one state machine. A change is carried out as a queue of two
// actions (exit of the old state, enter of the new one) by a processing run on the main thread;
// requests made while a run goes on are ignored.
#include "engine/routines/Task.h"
#include "framework/messaging/MediatorMonoBehaviour.h"
#include "framework/states/Delegate.h"
#include "framework/states/GameState.h"
#include "framework/states/GameStateAction.h"
#include "framework/states/GameStateConfig.h"
#include "framework/states/Value.h"

#include <memory>
#include <optional>
#include <vector>

namespace Orvane::GameStateManagement {

/// The single state manager of the running game (see `instance()`).
/// Execution order -1000: its creation step and frame step come before those of the state
/// watchers (-900), which read `instance()` and `currentState()` when they are created.
class GameStateManager : public MediatorMonoBehaviour {
public:
    /// The execution order of the manager in the type registry.
    static constexpr int EXECUTION_ORDER = -1000;

    /// A lifetime event: (a, b) as each event documents. Callables combined into it are called
    /// in the order they were combined.
    using StateLifetimeEvent = Orvane::Delegate<GameState, GameState>;

    /// When it has a value, the next manager created starts in that state instead of its
    /// `initialState`, and clears it. Process-wide: it survives scene loads.
    static std::optional<GameState>& forceNextInitialState();
    /// The single manager, or nullptr before the first manager's creation step (or once it is destroyed).
    static GameStateManager* instance();
    /// Forgets the instance and the forced initial state; for test set-up only.
    static void ResetStaticsForTests();

    /// Raised by enter actions with (new state, state left).
    StateLifetimeEvent onEnter;
    /// Raised by exit actions after the hide time with (state left, state left).
    StateLifetimeEvent onExit;
    /// Raised by exit actions before the hide time with (state left, state left).
    StateLifetimeEvent onExitStart;

    /// The state to start in (scene data; ENTRY by default).
    GameState initialState = GameState::ENTRY;
    /// Per-state hide times (scene data); may be empty. The first record of a state counts.
    std::vector<GameStateConfig> stateConfigs;

    /// The current state and its change event. InvalidOperation before the creation step.
    Helpers::Value<GameState>& currentState();
    const Helpers::Value<GameState>& currentState() const;

    /// Requests a change to `state`: queued (exit of the current state, enter of `state`) unless
    /// `state` is the current state or a run is going on, in which case it is ignored without a
    /// report. `force` changes nothing.
    void SwitchToState(GameState state, bool force = false);

    /// Creation step: binds the bus, resets the events, takes the forced initial state, and
    /// becomes the instance, or destroys its own object when a live manager exists already.
    void Awake() override;
    /// Starts a processing run when idle and something is queued.
    void Update() override;

private:
    /// The processing run: each queued action in turn, waiting for each to complete. When an
    /// action or a handler fails, the error is logged, the rest of the queue is dropped and the
    /// manager is idle again, so later requests are accepted.
    engine::Task ProcessQueue();
    /// The first record of `state`, or {ENTRY, 0} when there is none.
    GameStateConfig ConfigFor(GameState state) const;

    std::unique_ptr<Helpers::Value<GameState>> currentState_;
    std::vector<std::unique_ptr<IGameStateAction>> actionQueue;  // first to run at the front
    bool isActionRunning = false;
};

} // namespace Orvane::GameStateManagement
