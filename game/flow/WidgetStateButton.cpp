/*
 * Connects a button's click to the state switch beside it: each click starts a sequence that waits
 * the action's delay and then executes it.
 */
#include "game/flow/WidgetStateButton.h"

#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Widgets.h"
#include "framework/gui/SwitchToStateMasked.h"

using Orvane::GUI::ButtonCallbacks::SwitchToStateMasked;

void WidgetStateButton::Start() {
    auto* action = GetComponent<SwitchToStateMasked>();
    if (!action) throw engine::InvalidOperation("WidgetStateButton: no SwitchToStateMasked on its object");
    auto* button = GetComponent<engine::UIButton>();
    if (!button) return;
    engine::Ref<SwitchToStateMasked> ref(action);
    button->AddListener([ref] {
        if (!ref) return;
        engine::Sequence::Create().AppendInterval(ref->delay).AppendCallback([ref] {
            // The action can be destroyed while the delay runs, so it is tested again.
            if (ref) ref->Execute();
        });
    });
}
