#pragma once
// Fades a widget-UI panel in or out.
#include "framework/gui/TweenedTransition.h"

namespace Orvane::GameStateManagement::Transitions {

/// Tweens the UIPanel's alpha on its object to `targetAlpha`. Fails with EngineError
/// "NGUIFadeTransition works only with Canvas Group" when the object has no panel.
class NGUIFadeTransition : public TweenedTransition {
public:
    /// Alpha of the start pose, 0..1.
    float initialAlpha = 0;
    /// Alpha at the end, 0..1.
    float targetAlpha = 1;
    /// Whether preparing sets the alpha to `initialAlpha`.
    bool setInitial = true;

    void PrepareAnimation() override;
    void Animate() override;
};

} // namespace Orvane::GameStateManagement::Transitions
