/*
 * Records widget trigger events as flags that other code polls through the static instance. Press
 * and release handlers write the flags, the queries combine them, and LateUpdate ends the
 * one-frame ones.
 */
#include "framework/gui/NGUIFullscreenInputTarget.h"

#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"

namespace Orvane::Helpers {

engine::Ref<NGUIFullscreenInputTarget> NGUIFullscreenInputTarget::_instance;

NGUIFullscreenInputTarget& NGUIFullscreenInputTarget::instance() {
    NGUIFullscreenInputTarget* live = _instance.Get();
    if (!live) throw engine::InvalidOperation("No NGUIFullscreenInputTarget instance: the scene needs one to read taps");
    return *live;
}

bool NGUIFullscreenInputTarget::GetMouseButton(int) const { return isDown; }
bool NGUIFullscreenInputTarget::GetMouseButtonDown(int) const { return isDown && isJustDown; }
// A release followed by a new press in the same frame leaves isDown set, so this answers false and
// GetMouseButtonDown answers true.
bool NGUIFullscreenInputTarget::GetMouseButtonUp(int) const { return isJustUp && !isDown; }

void NGUIFullscreenInputTarget::OnPointerDown() {
    isDown = true;
    isJustDown = true;
}

void NGUIFullscreenInputTarget::OnPointerUp() {
    isDown = false;
    // Drops a press from the same frame, so a quick tap is reported as a release only.
    isJustDown = false;
    isJustUp = true;
}

void NGUIFullscreenInputTarget::Awake() {
    NGUIFullscreenInputTarget* live = _instance.Get();
    // A target whose object is already being destroyed does not count as live.
    if (live && live != this && !live->destroyRequested()) engine::Destroy(gameObject());
    else _instance = engine::Ref<NGUIFullscreenInputTarget>(this);

    auto* trigger = GetComponent<engine::UIEventTrigger>();
    if (!trigger) return;
    engine::Ref<NGUIFullscreenInputTarget> self(this);
    // Assignment discards handlers already in these lists, so others must be added after this
    // Awake. The captured Ref turns calls after destruction into no-ops.
    trigger->onPress = {[self] { if (self) self->OnPointerDown(); }};
    trigger->onRelease = {[self] { if (self) self->OnPointerUp(); }};
}

void NGUIFullscreenInputTarget::LateUpdate() {
    isJustDown = false;
    isJustUp = false;
}

} // namespace Orvane::Helpers
