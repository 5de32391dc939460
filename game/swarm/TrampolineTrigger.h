#pragma once
// TrampolineTrigger: a pad that throws every ball entering it into a jump.
#include "game/swarm/BaseBallTrigger.h"

/// Its first activation lifts the limit to 999999; each entering ball jumps (a ball in the air
/// starts its arc again).
class TrampolineTrigger : public BaseBallTrigger {
public:
    /// The highest jump a level may ask for (world y of the peak): five times the shipped jumps
    /// of 4, room for any jump over a pit.
    static constexpr float MAX_JUMP_HEIGHT = 20;

    /// Peak world y of the jump (data: "jumpHeight").
    float jumpHeight = 3;
    /// Jumps per second: 1 lasts a second (data: "jumpSpeed").
    float jumpSpeed = 1;

    /// How far along the track a ball flies from this trampoline before it lands: the swarm's
    /// speed over jumpSpeed, world units (19 at the default speed of 1). Meaningful for a
    /// jumpSpeed above 0 only.
    float JumpLength() const;

protected:
    void Activate(engine::Collider& other) override;
};
