#pragma once
// Moves an element from one world position to another.
#include "engine/core/Math.h"
#include "framework/gui/TweenedTransition.h"

namespace Orvane::GameStateManagement::Transitions {

/// Tweens the world position to `to`, from `from` when `setFromPosition` is set, else from where it is.
class MoveTransition : public TweenedTransition {
public:
    /// World position at the end.
    engine::Vector3 to{0, -1, 0};
    /// World position of the start pose.
    engine::Vector3 from{0, 0, 0};
    /// Whether preparing jumps to `from`.
    bool setFromPosition = true;

    void PrepareAnimation() override;
    void Animate() override;
};

} // namespace Orvane::GameStateManagement::Transitions
