#pragma once
// The base of the transitions driven by a tween of the tweening library.
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "framework/gui/Transition.h"

#include <optional>
#include <string>
#include <vector>

namespace Orvane::GameStateManagement::Transitions {

/// A transition whose Animate starts tweens over `duration` with `ease`; stopping kills them where
/// they are (no completion).
class TweenedTransition : public Transition {
public:
    TweenedTransition() { duration = 0.4f; }

    /// Ease of every tween of this transition.
    engine::Ease ease = engine::Ease::OutCubic;
    /// The ease's first parameter: amplitude, or overshoot for the back and flash curves.
    float easeParameter1 = 1;
    /// The ease's second parameter: period.
    float easeParameter2 = 0.7f;

    /// Back to idle, and every tween this transition started is killed without completing.
    void StopAnimation() override;

    /// The ids of the tweens started so far (none before the first); the list only grows.
    const std::optional<std::vector<std::string>>& TweenIds() const { return tweenIds; }

protected:
    /// Registers a tween started by Animate under a fresh unique id.
    void PushTween(engine::Tween tween);
    /// `tween` with this transition's ease and parameters.
    engine::Tween Eased(engine::Tween tween) const;

    std::optional<std::vector<std::string>> tweenIds;
};

} // namespace Orvane::GameStateManagement::Transitions
