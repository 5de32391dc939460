#pragma once
// Moving: an obstacle that slides back and forth along an axis.
#include "engine/core/Component.h"
#include "game/swarm/AxisField.h"

/// Slides at constant speed between initialPos ± axis × length/2, turning at the ends; the
/// placed position is the centre of the travel.
class Moving : public engine::Component {
public:
    /// Direction of travel; normalised in Start (data: "axis", not zero).
    Axis axis{1, 0, 0};
    /// Change of progress per second: 0.5 takes 2 s from end to end.
    float speed = 0.5f;
    /// Full travel, end to end, in world units.
    float length = 15;
    /// Progress before the first frame: 0 at one end, 0.5 the placed position, 1 the other end.
    float initialProgress = 0.5f;
    /// Current sense of travel, +1 or -1 (a negative value in data means -1).
    int direction = 1;

    /// Normalises the axis, remembers the centre and takes the starting progress.
    void Start() override;
    /// Moves along the travel by this frame's time and turns at the ends.
    void Update() override;

private:
    float progress = 0;
    engine::Vector3 initialPos{0};
};
