/*
 * Turns a button click into a delayed state change hidden by a mask fade. Start's listener waits
 * out `delay` in a sequence and then runs Execute, which posts the fade in, schedules the fade out
 * and requests the change in one call.
 */
#include "framework/gui/SwitchToStateMasked.h"

#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Canvas.h"
#include "framework/messaging/Message_FadeMaskTo.h"
#include "framework/states/GameStateManager.h"

namespace Orvane::GUI::ButtonCallbacks {

void SwitchToStateMasked::Start() {
    auto* button = GetComponent<engine::Button>();
    if (!button) return;
    engine::Ref<SwitchToStateMasked> self(this);
    button->AddListener([self] {
        if (!self) return;
        // The handle is tested again after the delay, since the component can be destroyed while
        // the sequence waits.
        engine::Sequence::Create().AppendInterval(self->delay).AppendCallback([self] {
            if (self) self->Execute();
        });
    });
}

void SwitchToStateMasked::Execute() {
    Message_FadeMaskTo cover;
    cover.targetValue = 1;
    cover.duration = duration;
    Post(cover);

    // The fade out must happen even when the change unloads this button's scene meanwhile, so the
    // sequence holds the bus, not the button.
    engine::Ref<Mediator> bus = mediator;
    // Copied by value because the callback must not read the component, which may be gone by then.
    float fade = duration;
    engine::Sequence::Create().AppendInterval(duration + 0.05f).AppendCallback([bus, fade] {
        if (!bus) return;
        Message_FadeMaskTo clear;
        clear.targetValue = 0;
        clear.duration = fade;
        bus->Post(clear);
    });

    auto* manager = GameStateManagement::GameStateManager::instance();
    if (!manager) throw engine::InvalidOperation("SwitchToStateMasked: there is no GameStateManager");
    manager->SwitchToState(targetState, false);
}

} // namespace Orvane::GUI::ButtonCallbacks
