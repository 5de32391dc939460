#pragma once
// TrampolineTrigger: a pad that throws every ball entering it into a jump.
#include "game/swarm/BaseBallTrigger.h"

/// Its first activation lifts the limit to 999999; each entering ball jumps (a ball in the air
/// starts its arc again).
class TrampolineTrigger : public BaseBallTrigger {
public:
    /// Peak world y of the jump (data: "jumpHeight").
    float jumpHeight = 3;
    /// Jumps per second: 1 lasts a second (data: "jumpSpeed").
    float jumpSpeed = 1;

protected:
    void Activate(engine::Collider& other) override;
};
