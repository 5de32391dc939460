#pragma once
// PolygonOutlineWobble: makes the first outline of the PolygonCollider2D on its object breathe, so
// a display of the collider has something to follow.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <vector>

/// Each frame, moves every outline point along the line from the outline's middle by
/// amplitude × sin(2 pi frequency time + point index), from the outline it had before its first frame.
class PolygonOutlineWobble : public engine::Component {
public:
    /// Largest share of the point's distance from the middle that it moves (0.2 = 20 %).
    float amplitude = 0.2f;
    /// Breaths per second.
    float frequency = 0.5f;

    void Start() override;
    void Update() override;

private:
    std::vector<engine::Vector2> rest_;
    engine::Vector2 middle_{0, 0};
    float time_ = 0;
};
