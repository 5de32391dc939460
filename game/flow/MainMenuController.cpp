/*
 * Fades the screen mask out on enable, then polls the input target each frame until a press fades
 * it back in and requests the next state.
 */
#include "game/flow/MainMenuController.h"

#include "engine/core/Errors.h"
#include "framework/gui/NGUIFullscreenInputTarget.h"
#include "framework/gui/NGUIFullscreenMask.h"
#include "framework/states/GameStateManager.h"

using Orvane::GUI::NGUIFullscreenMask;

void MainMenuController::OnEnable() {
    NGUIFullscreenMask::Apply([](NGUIFullscreenMask& mask) { mask.FadeOut(); }, "FullscreenMaskRoot");
}

void MainMenuController::Update() {
    if (!Orvane::Helpers::NGUIFullscreenInputTarget::instance().GetMouseButtonDown(0)) return;
    // The state request follows in the same frame; nothing here waits for the 0.5 s to pass.
    NGUIFullscreenMask::Apply([](NGUIFullscreenMask& mask) { mask.FadeIn(0.5f); }, "FullscreenMaskRoot");
    auto* manager = Orvane::GameStateManagement::GameStateManager::instance();
    if (!manager) throw engine::InvalidOperation("MainMenuController: there is no GameStateManager");
    // A repeated request for the state already current is ignored by the manager.
    manager->SwitchToState(nextState, false);
}
