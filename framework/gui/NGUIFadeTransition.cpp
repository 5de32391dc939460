/*
 * Fades a widget panel: preparing can set a start alpha on the UIPanel of the object, and
 * animating tweens from the current alpha to the target. Both steps look the panel up anew and
 * throw if it is missing.
 */
#include "framework/gui/NGUIFadeTransition.h"

#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/tween/PropertyTweens.h"
#include "engine/ui/Widgets.h"

namespace Orvane::GameStateManagement::Transitions {
namespace {

engine::UIPanel& PanelOf(const engine::Component& c) {
    auto* panel = c.GetComponent<engine::UIPanel>();
    // The established failure text of this transition, canvas group and all.
    if (!panel) throw engine::EngineError("NGUIFadeTransition works only with Canvas Group");
    return *panel;
}

} // namespace

void NGUIFadeTransition::PrepareAnimation() {
    // Fetched ahead of the setInitial test, so a missing panel fails at preparation even when the
    // start alpha is left alone.
    engine::UIPanel& panel = PanelOf(*this);
    if (setInitial) panel.SetAlpha(initialAlpha);
}

void NGUIFadeTransition::Animate() { PushTween(Eased(engine::TweenAlpha(PanelOf(*this), targetAlpha, duration))); }

} // namespace Orvane::GameStateManagement::Transitions
