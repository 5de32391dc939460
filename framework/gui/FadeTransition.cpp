/*
 * Fades a canvas element through the alpha of the CanvasGroup on its object: preparing can set a
 * start alpha, and animating tweens from the current alpha to the target.
 */
#include "framework/gui/FadeTransition.h"

#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/tween/PropertyTweens.h"
#include "engine/ui/Canvas.h"

namespace Orvane::GameStateManagement::Transitions {
namespace {

engine::CanvasGroup& GroupOf(const engine::Component& c) {
    auto* group = c.GetComponent<engine::CanvasGroup>();
    if (!group) throw engine::EngineError("AlphaAnimation works only with Canvas Group");
    return *group;
}

} // namespace

void FadeTransition::PrepareAnimation() {
    // The group is looked up before setInitial is tested, so a missing CanvasGroup throws even
    // when no start alpha is wanted.
    engine::CanvasGroup& group = GroupOf(*this);
    if (setInitial) group.alpha = initialAlpha;
}

void FadeTransition::Animate() { PushTween(Eased(engine::TweenAlpha(GroupOf(*this), targetAlpha, duration))); }

} // namespace Orvane::GameStateManagement::Transitions
