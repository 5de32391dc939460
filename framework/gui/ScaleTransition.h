#pragma once
// Scales an element uniformly, for pop-ins and shrink-outs.
#include "framework/gui/TweenedTransition.h"

namespace Orvane::GameStateManagement::Transitions {

/// Tweens one number from the local scale's x to `targetScale`, written to all three axes.
class ScaleTransition : public TweenedTransition {
public:
    /// Whether preparing sets the scale to `initialScale` on every axis.
    bool setInitial = true;
    /// Uniform local scale of the start pose.
    float initialScale = 0;
    /// Uniform local scale at the end.
    float targetScale = 1;

    void PrepareAnimation() override;
    void Animate() override;
};

} // namespace Orvane::GameStateManagement::Transitions
