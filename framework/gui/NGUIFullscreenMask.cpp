/*
 * Fades a fullscreen widget layer, on a bus message or by direct call. The shorthand methods fill
 * in a target of 1 or 0 or the default duration, and all of them end in the two-argument FadeTo,
 * which tweens the UIPanel's alpha.
 */
#include "framework/gui/NGUIFullscreenMask.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/PropertyTweens.h"
#include "engine/ui/Widgets.h"

namespace Orvane::GUI {

void NGUIFullscreenMask::Awake() {
    // Runs before Subscribe because it binds the bus the subscription needs.
    MediatorMonoBehaviour::Awake();
    Subscribe<Message_FadeMaskTo>(MediatorCallback<Message_FadeMaskTo>(*this, &NGUIFullscreenMask::OnFadeMaskTo));
}

void NGUIFullscreenMask::OnFadeMaskTo(Message_FadeMaskTo& message) {
    // A message cannot ask for an instant change: zero or a negative duration is replaced by
    // defaultDuration.
    FadeTo(message.targetValue, message.duration <= 0 ? defaultDuration : message.duration);
}

void NGUIFullscreenMask::FadeTo(float value, float duration) {
    // Logged before the panel lookup, so the line appears even when there is no panel to fade.
    engine::Log::Info("FADE TO {}", value);
    if (auto* panel = GetComponent<engine::UIPanel>()) engine::TweenAlpha(*panel, value, duration);
}

void NGUIFullscreenMask::FadeTo(float value) { FadeTo(value, defaultDuration); }
void NGUIFullscreenMask::FadeIn(float duration) { FadeTo(1, duration); }
void NGUIFullscreenMask::FadeIn() { FadeTo(1, defaultDuration); }
void NGUIFullscreenMask::FadeOut(float duration) { FadeTo(0, duration); }
void NGUIFullscreenMask::FadeOut() { FadeTo(0, defaultDuration); }

void NGUIFullscreenMask::Apply(const std::function<void(NGUIFullscreenMask&)>& action, const std::string& objectName) {
    engine::Engine* running = engine::Engine::TryCurrent();
    // With no engine running, or no matching mask, the action is silently dropped.
    if (!running) return;
    engine::GameObject* object = running->sceneManager().FindObjectByName(objectName);
    if (!object) return;
    if (auto* mask = object->GetComponent<NGUIFullscreenMask>()) action(*mask);
}

} // namespace Orvane::GUI
