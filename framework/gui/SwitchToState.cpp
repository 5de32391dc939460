/*
 * Hooks a button's click to a state change request; on an object without a Button, Start adds no
 * listener.
 */
#include "framework/gui/SwitchToState.h"

#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "framework/states/GameStateManager.h"

namespace Orvane::GUI::ButtonCallbacks {

void SwitchToState::Start() {
    auto* button = GetComponent<engine::Button>();
    if (!button) return;
    // The listener holds a handle instead of `this`, so a click after the component is gone does
    // nothing.
    engine::Ref<SwitchToState> self(this);
    button->AddListener([self] {
        if (self) self->Execute();
    });
}

void SwitchToState::Execute() {
    auto* manager = GameStateManagement::GameStateManager::instance();
    if (!manager) throw engine::InvalidOperation("SwitchToState: there is no GameStateManager");
    manager->SwitchToState(targetState, false);
}

} // namespace Orvane::GUI::ButtonCallbacks
