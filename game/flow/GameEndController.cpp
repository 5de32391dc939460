/*
 * Shows the pin result when the end state is entered, then leads both ways out, a touch or the
 * menu button, into LeaveTo. That method starts the fade at once and leaves the reload to a
 * delayed sequence, handing the wanted state over through a static of GameStateManager.
 */
#include "game/flow/GameEndController.h"

#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Widgets.h"
#include "framework/gui/NGUIFullscreenInputTarget.h"
#include "framework/gui/NGUIFullscreenMask.h"
#include "framework/states/GameStateManager.h"
#include "game/swarm/GiantPin.h"

#include <string>

using Orvane::GameStateManagement::GameState;
using Orvane::GameStateManagement::GameStateManager;

void GameEndController::OnGameStateEnter() {
    if (!giantPinsLabel) throw engine::InvalidOperation("GameEndController: giantPinsLabel is not set");
    const auto pins = engine().sceneManager().FindObjectsOfType<GiantPin>();
    int knocked = 0;
    // With 10 pins found and 3 still standing, the label reads "7/10 pins knocked down"; with none
    // found it reads "0/0".
    for (const GiantPin* pin : pins)
        if (!pin->IsStanding()) ++knocked;
    giantPinsLabel->text = std::to_string(knocked) + "/" + std::to_string(pins.size()) + " pins knocked down";
}

void GameEndController::OnGameStateExit() {}

void GameEndController::OnGameStateUpdate() {
    if (Orvane::Helpers::NGUIFullscreenInputTarget::instance().GetMouseButtonDown(0)) Restart();
}

void GameEndController::Restart() { LeaveTo(GameState::GAME__WAITING); }

void GameEndController::ToMainMenu() { LeaveTo(GameState::MAIN_MENU); }

void GameEndController::LeaveTo(GameState state) {
    if (leaving) return;
    leaving = true;
    Orvane::GUI::NGUIFullscreenMask::Apply([](Orvane::GUI::NGUIFullscreenMask& mask) { mask.FadeIn(0.5f); },
                                           "FullscreenMaskRoot");
    // Not bound to this object: the reload that ends it is the sequence's last step.
    engine::Sequence::Create().AppendInterval(RELOAD_DELAY).AppendCallback([state] {
        // Must precede the load, so the state manager of the new scenes finds the value. The state
        // is captured by value because LeaveTo has long returned by now.
        GameStateManager::forceNextInitialState() = state;
        engine::Engine::Current().sceneManager().LoadScene("Entry", engine::LoadSceneMode::Single);
    });
}
