/*
 * Preparing optionally jumps to the start position, and animating tweens from wherever the element
 * then is to the fixed end position.
 */
#include "framework/gui/MoveTransition.h"

#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"

namespace Orvane::GameStateManagement::Transitions {

void MoveTransition::PrepareAnimation() {
    if (setFromPosition) transform().SetPosition(from);
}

void MoveTransition::Animate() { PushTween(Eased(engine::TweenPosition(transform(), to, duration, false))); }

} // namespace Orvane::GameStateManagement::Transitions
