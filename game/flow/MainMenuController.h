#pragma once
// MainMenuController: the title screen that leaves for the game at the first touch.
#include "engine/core/Component.h"
#include "framework/states/GameState.h"

/// Uncovers the screen each time it is enabled; every touch that reaches the fullscreen input
/// target covers it again (0.5 s) and requests `nextState`. Works whatever the game state while
/// its object is active.
class MainMenuController : public engine::Component {
public:
    /// The state requested at a touch (scene data).
    Orvane::GameStateManagement::GameState nextState = Orvane::GameStateManagement::GameState::GAME__PLAYING;

    /// Fades the "FullscreenMaskRoot" mask out over its default duration.
    void OnEnable() override;
    /// On a fresh press of the fullscreen input target: mask in over 0.5 s, then request `nextState`.
    /// InvalidOperation when there is no input target or no state manager.
    void Update() override;
};
