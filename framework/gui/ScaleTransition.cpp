/*
 * Sets the uniform start scale when preparing, then starts one eased scale tween, registered
 * through PushTween so that StopAnimation can kill it.
 */
#include "framework/gui/ScaleTransition.h"

#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"

namespace Orvane::GameStateManagement::Transitions {

void ScaleTransition::PrepareAnimation() {
    if (setInitial) transform().SetLocalScale(engine::Vector3(initialScale));
}

void ScaleTransition::Animate() { PushTween(Eased(engine::TweenLocalScale(transform(), targetScale, duration))); }

} // namespace Orvane::GameStateManagement::Transitions
