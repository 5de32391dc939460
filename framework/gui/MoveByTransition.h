#pragma once
// Moves an element by an offset from the world position it had before its first frame.
#include "engine/core/Math.h"
#include "framework/gui/TweenedTransition.h"

namespace Orvane::GameStateManagement::Transitions {

/// Slides between the recorded position and that position plus `offset`: away from it, or, with
/// `from` set, back to it from the offset, however often it is run.
class MoveByTransition : public TweenedTransition {
public:
    /// World-space offset from the recorded position.
    engine::Vector3 offset{0, -1, 0};
    /// Start at the offset and slide back, instead of sliding away.
    bool from = false;

    /// The base step, then records the world position.
    void Start() override;
    void Animate() override;

    /// The world position recorded before the first frame.
    engine::Vector3 InitialPosition() const { return initialPosition; }

private:
    engine::Vector3 initialPosition{0, 0, 0};
};

} // namespace Orvane::GameStateManagement::Transitions
