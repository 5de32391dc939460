/*
 * Wires the button's clicks to the end screen once, at start.
 */
#include "game/flow/GameEndMenuButton.h"

#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Widgets.h"
#include "game/flow/GameEndController.h"

void GameEndMenuButton::Start() {
    if (!endScreen) throw engine::InvalidOperation("GameEndMenuButton: endScreen is not set");
    auto* button = GetComponent<engine::UIButton>();
    if (!button) return;
    // The listener holds a Ref rather than a bare pointer, and tests it and endScreen again at
    // each click.
    engine::Ref<GameEndMenuButton> self(this);
    button->AddListener([self] {
        if (self && self->endScreen) self->endScreen->ToMainMenu();
    });
}
