/*
 * Slides an element between its recorded start position and that position plus an offset.
 */
#include "framework/gui/MoveByTransition.h"

#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"

namespace Orvane::GameStateManagement::Transitions {

void MoveByTransition::Start() {
    TweenedTransition::Start();
    initialPosition = transform().position();
}

void MoveByTransition::Animate() {
    // Both ends come from the recorded position, so repeated runs do not drift. With a recorded y
    // of 5 and an offset of -1, the plain slide ends at 4, while `from` jumps to 4 and returns to
    // 5.
    if (from) {
        transform().SetPosition(initialPosition + offset);
        PushTween(Eased(engine::TweenPosition(transform(), initialPosition, duration, false)));
    } else {
        PushTween(Eased(engine::TweenPosition(transform(), initialPosition + offset, duration, false)));
    }
}

} // namespace Orvane::GameStateManagement::Transitions
