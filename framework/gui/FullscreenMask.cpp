/*
 * Fades a fullscreen canvas layer, either on a bus message or by direct call. Every route ends in
 * the two-argument FadeTo, which tweens the alpha of the CanvasGroup and does nothing if there is
 * none.
 */
#include "framework/gui/FullscreenMask.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/PropertyTweens.h"
#include "engine/ui/Canvas.h"

namespace Orvane::GUI {

void FullscreenMask::Awake() {
    MediatorMonoBehaviour::Awake();
    // The base Awake has to run first because it binds the bus that this subscription goes to.
    Subscribe<Message_FadeMaskTo>(MediatorCallback<Message_FadeMaskTo>(*this, &FullscreenMask::OnFadeMaskTo));
}

void FullscreenMask::OnFadeMaskTo(Message_FadeMaskTo& message) {
    // A duration of zero or less selects the default: with defaultDuration 0.5, a message carrying
    // 0 fades over 0.5 seconds and one carrying 2 over 2 seconds. Direct FadeTo calls pass their
    // duration on unchanged.
    FadeTo(message.targetValue, message.duration <= 0 ? defaultDuration : message.duration);
}

void FullscreenMask::FadeTo(float value, float duration) {
    if (auto* group = GetComponent<engine::CanvasGroup>()) engine::TweenAlpha(*group, value, duration);
}

void FullscreenMask::FadeTo(float value) { FadeTo(value, defaultDuration); }
void FullscreenMask::FadeIn(float duration) { FadeTo(1, duration); }
void FullscreenMask::FadeIn() { FadeTo(1, defaultDuration); }
void FullscreenMask::FadeOut(float duration) { FadeTo(0, duration); }
void FullscreenMask::FadeOut() { FadeTo(0, defaultDuration); }

void FullscreenMask::Apply(const std::function<void(FullscreenMask&)>& action) {
    engine::Engine* running = engine::Engine::TryCurrent();
    if (!running) return;
    engine::GameObject* object = running->sceneManager().FindObjectByName("Mask");
    if (!object) return;
    if (auto* mask = object->GetComponent<FullscreenMask>()) action(*mask);
}

} // namespace Orvane::GUI
