#pragma once
// Spinning: an obstacle that turns on its own.
#include "engine/core/Component.h"
#include "game/swarm/AxisField.h"

/// Turns about its own position around `axis` (in its own space) at `velocity` degrees per second.
class Spinning : public engine::Component {
public:
    /// Axis of the turn (data: "axis", not zero).
    Axis axis{0, 1, 0};
    /// Degrees per second.
    float velocity = 360;
    /// Starting angle in degrees, applied in Start.
    float initial = 0;

    /// Turns to the starting angle.
    void Start() override;
    /// Turns by this frame's share.
    void Update() override;

private:
    void Turn(float degrees);
};
