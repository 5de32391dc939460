#pragma once
// GameStateChangeWatcher: declares the game states in which its object takes part, and drives
// the responses on its object as the object's validity changes.
#include "engine/core/Ref.h"
#include "framework/messaging/MediatorMonoBehaviour.h"
#include "framework/states/GameState.h"

#include <memory>
#include <optional>
#include <vector>

namespace Orvane::GameStateManagement {

/// Registers the state types (StatesTypes.h); a friend here, as it names the private data fields.
void RegisterStatesTypes();

/// Keeps an in-state flag from the manager's lifetime events: enter, exit-start and exit
/// notifications go to the responses on its own object; per-frame and per-physics-step updates
/// are forwarded only while it is in its state.
/// Execution order -900: after the manager (-1000), which must exist when a watcher is created.
class GameStateChangeWatcher : public MediatorMonoBehaviour {
public:
    /// The execution order of the watchers in the type registry.
    static constexpr int EXECUTION_ORDER = -900;

    /// A list of states, shared between a watcher and the watchers it handed it to.
    using StateList = std::vector<GameState>;

private:
    friend void RegisterStatesTypes();

    // Protects `states` from being replaced by a parent watcher with copyToChildren.
    bool nonOverridable = false;
    // At creation, hand this watcher's list to the watchers below it.
    bool copyToChildren = false;
    // Update targets are the own object's responses, looked up each time (see Updatables).
    bool cacheUpdatables = true;
    bool inThisState = false;

public:
    /// The states in which the object is in its state; null counts as no state at all.
    std::shared_ptr<StateList> states = std::make_shared<StateList>();

private:
    std::optional<std::vector<engine::Ref<engine::Component>>> fixedUpdatables;
    std::optional<std::vector<engine::Ref<engine::Component>>> updatables;
    // Targets found in the tree and not remembered; kept only so their storage is reused.
    std::vector<engine::Ref<engine::Component>> treeUpdatables_;
    std::vector<engine::Ref<engine::Component>> treeFixedUpdatables_;

public:
    /// True while in its state.
    bool InState() const { return inThisState; }
    /// The same as InState.
    bool IsActive() const { return inThisState; }
    /// True when `states` exists and contains `state`.
    bool IsValidState(GameState state) const;
    /// Replaces `states` (the list itself, shared); the in-state flag waits for the next notification.
    void SetValidStates(std::shared_ptr<StateList> list) { states = std::move(list); }
    /// Replaces `states` with a new list holding `list`.
    void SetValidStates(StateList list) { states = std::make_shared<StateList>(std::move(list)); }

    /// Creation step: binds the bus, hands the list down when copyToChildren is set, combines its
    /// handlers into the manager's events and enters at once when the current state is valid.
    /// InvalidOperation when no manager exists yet.
    void Awake() override;
    /// Forwards OnGameStateUpdate while in its state.
    void Update() override;
    /// Forwards OnGameStateFixedUpdate while in its state.
    void FixedUpdate() override;
    /// Removes its handlers from the current manager's events.
    void OnDestroy() override;

private:
    void OnStateChange(GameState a, GameState b);
    void OnExitStart(GameState a, GameState b);
    void Enter();
    void ExitStart();
    void Exit();
    /// The frame targets (see cacheUpdatables), found afresh into storage of this watcher.
    const std::vector<engine::Ref<engine::Component>>& Updatables();
    /// The physics-step targets.
    const std::vector<engine::Ref<engine::Component>>& FixedUpdatables();
};

} // namespace Orvane::GameStateManagement
