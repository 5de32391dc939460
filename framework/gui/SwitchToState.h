#pragma once
// A button action that requests a game-state change when its button is clicked.
#include "engine/core/Component.h"
#include "framework/states/GameState.h"

namespace Orvane::GUI::ButtonCallbacks {

/// Requests `targetState` from the state manager on each click of the Button on its object.
/// A click during a running change is passed on and ignored by the manager.
class SwitchToState : public engine::Component {
public:
    /// The state to switch to (scene data).
    GameStateManagement::GameState targetState = GameStateManagement::GameState::ENTRY;

    /// The button's action: GameStateManager::instance()->SwitchToState(targetState, false).
    /// InvalidOperation when there is no state manager.
    void Execute();

    /// Listens to the button's clicks.
    void Start() override;
};

} // namespace Orvane::GUI::ButtonCallbacks
