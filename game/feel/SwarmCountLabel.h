#pragma once
// SwarmCountLabel: the swarm's ball count floating above it.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/feel/SceneFind.h"

class SwarmController;

/// Keeps its child "Pill" (a canvas element with a Text child "Label") above the swarm's
/// average position, showing BallCount; the pill bumps up in size when the count changes. It is
/// hidden while the swarm is empty, after the play state (the merge, the end) and off screen.
class SwarmCountLabel : public engine::Component {
public:
    /// World units above the swarm's centre where the pill's bottom sits (data: "height").
    float height = 1.6f;
    /// Size at the top of a bump, 1.35 is 35 % larger (data: "bumpScale").
    float bumpScale = 1.35f;
    /// Seconds a bump lasts (data: "bumpTime").
    float bumpTime = 0.22f;

    /// The text shown (empty before the first frame with a swarm).
    const std::string& Shown() const { return shown_; }
    /// The pill's size factor this frame (1 at rest).
    float CurrentScale() const { return scale_; }

    void Start() override;
    /// After the cameras moved, so the pill does not lag a frame behind the swarm.
    void LateUpdate() override;

private:
    FeelUI::SceneFind<SwarmController> swarm_;
    int count_ = -1;
    float bumpT_ = -1;
    float scale_ = 1;
    engine::Vector2 baseSize_{0};
    float baseFont_ = 0;
    std::string shown_;
};
