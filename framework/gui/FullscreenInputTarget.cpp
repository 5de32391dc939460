/*
 * Turns pointer events into state that other code can poll. The trigger's handlers set three
 * flags, the queries combine them, and LateUpdate clears the two that describe a single frame. The
 * static reference is how callers find the one live target.
 */
#include "framework/gui/FullscreenInputTarget.h"

#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"

namespace Orvane::Helpers {

engine::Ref<FullscreenInputTarget> FullscreenInputTarget::_instance;

FullscreenInputTarget& FullscreenInputTarget::instance() {
    FullscreenInputTarget* live = _instance.Get();
    if (!live) throw engine::InvalidOperation("No FullscreenInputTarget instance: the scene needs one to read taps");
    return *live;
}

bool FullscreenInputTarget::GetMouseButton(int) const { return isDown; }
// A press and release between two LateUpdate calls leaves isDown false, so this answers false and
// only GetMouseButtonUp reports the tap.
bool FullscreenInputTarget::GetMouseButtonDown(int) const { return isDown && isJustDown; }
bool FullscreenInputTarget::GetMouseButtonUp(int) const { return isJustUp && !isDown; }

void FullscreenInputTarget::OnPointerDown(const engine::PointerEventData&) {
    isDown = true;
    isJustDown = true;
}

void FullscreenInputTarget::OnPointerUp(const engine::PointerEventData&) {
    isDown = false;
    isJustDown = false;
    isJustUp = true;
}

void FullscreenInputTarget::Awake() {
    FullscreenInputTarget* live = _instance.Get();
    // A target whose object is already being destroyed does not count as live.
    if (live && live != this && !live->destroyRequested()) engine::Destroy(gameObject());
    else _instance = engine::Ref<FullscreenInputTarget>(this);

    if (auto* group = GetComponent<engine::CanvasGroup>()) group->alpha = 0;
    trigger = engine::Ref<engine::EventTrigger>(GetComponent<engine::EventTrigger>());
    if (!trigger) return;
    // The handlers capture a Ref and test it, so an event that arrives after this component is
    // gone does nothing.
    engine::Ref<FullscreenInputTarget> self(this);
    trigger->Add(engine::EventTrigger::EventTriggerType::PointerDown, [self](const engine::PointerEventData& d) {
        if (self) self->OnPointerDown(d);
    });
    trigger->Add(engine::EventTrigger::EventTriggerType::PointerUp, [self](const engine::PointerEventData& d) {
        if (self) self->OnPointerUp(d);
    });
}

void FullscreenInputTarget::LateUpdate() {
    // isDown is left alone: a hold spans frames and ends only with a release.
    isJustDown = false;
    isJustUp = false;
}

} // namespace Orvane::Helpers
