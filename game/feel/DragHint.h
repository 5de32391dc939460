#pragma once
// DragHint: the first level's one-time "drag to steer" hint.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

/// Shows its children (a "Finger" that sweeps left and right, a "Label") until the player first
/// drags, then hides for good and records that in the preferences, so no later run shows it. A
/// player who already dismissed it never sees it: it hides itself at the start.
class DragHint : public engine::Component {
public:
    /// Half the finger's sweep in design units (data: "sweep").
    float sweep = 120;
    /// Seconds of one sweep there and back (data: "period").
    float period = 1.6f;
    /// Pixels the held pointer must move before it counts as a drag (data: "dragPixels").
    float dragPixels = 12;

    /// The hint is on screen.
    bool Showing() const;

    void Start() override;
    void Update() override;

private:
    void Hide(bool remember);

    float t_ = 0;
    engine::Vector2 fingerBase_{0};
    engine::Vector2 pressedAt_{0};
    bool tracking_ = false;
};
