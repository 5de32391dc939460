#pragma once
// A button action that requests a game-state change behind a quick fade of the fullscreen masks.
#include "framework/messaging/MediatorMonoBehaviour.h"
#include "framework/states/GameState.h"

namespace Orvane::GUI::ButtonCallbacks {

/// On each click of the Button on its object, after `delay` seconds: the masks fade in over
/// `duration`, the state change is requested at once, and `duration` + 0.05 s after the click's
/// action the masks fade out again over `duration`. With the defaults the screen is covered from
/// 0.3 s to 0.35 s; a change whose hide time ends then swaps the screens unseen.
class SwitchToStateMasked : public MediatorMonoBehaviour {
public:
    /// The state to switch to.
    GameStateManagement::GameState targetState = GameStateManagement::GameState::ENTRY;
    /// Seconds of the mask's fade in each direction.
    float duration = 0.3f;
    /// Seconds between the click and the action.
    float delay = 0;

    /// The action: fade the masks in, schedule their fade out, request the change. InvalidOperation
    /// when there is no state manager (the masks fade all the same).
    void Execute();

    /// Listens to the button's clicks.
    void Start() override;
};

} // namespace Orvane::GUI::ButtonCallbacks
