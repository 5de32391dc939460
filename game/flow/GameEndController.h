#pragma once
// GameEndController: the level end screen, and the way out of a level into fresh scenes.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "framework/states/GameState.h"
#include "framework/states/responses/StateResponses.h"

namespace engine {
class UILabel;
}

/// Sits with a state watcher valid in the end states. On entering them it reports the knocked
/// giant pins; a touch restarts, `ToMainMenu` returns to the menu, both behind the fade mask
/// through a reload of "Entry" that starts the new state manager in the forced state.
class GameEndController : public engine::Component,
                          public Orvane::GameStateManagement::Responses::IGameStateEnterResponse,
                          public Orvane::GameStateManagement::Responses::IGameStateExitResponse,
                          public Orvane::GameStateManagement::Responses::IGameStateUpdateResponse {
public:
    /// Delay between covering the screen and replacing the scenes (s); longer than the 0.5 s fade.
    static constexpr float RELOAD_DELAY = 0.6f;

    /// The line reporting the knocked giant pins (scene data).
    engine::Ref<engine::UILabel> giantPinsLabel;

    /// Sets the label to "K/N pins knocked down": K of the N active giant pins no longer stand.
    /// InvalidOperation when the label is not set.
    void OnGameStateEnter() override;
    /// Does nothing.
    void OnGameStateExit() override;
    /// A fresh press of the fullscreen input target calls Restart.
    void OnGameStateUpdate() override;

    /// Covers the screen (0.5 s) and, 0.6 s later, reloads "Entry" in place of every scene with
    /// the state machine starting in GAME__WAITING. Only the first of Restart and ToMainMenu counts.
    void Restart();
    /// As Restart, starting in MAIN_MENU. For a button of the end screen (GameEndMenuButton).
    void ToMainMenu();

private:
    void LeaveTo(Orvane::GameStateManagement::GameState state);

    // A second tap during the wait would reload the fresh scenes once more, uncovered.
    bool leaving = false;
};
