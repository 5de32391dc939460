#pragma once
// DestroyBallTrigger: a zone that destroys every ball entering it.
#include "game/swarm/BaseBallTrigger.h"

/// Its first activation lifts the limit to int's largest value, so every later ball bursts too.
class DestroyBallTrigger : public BaseBallTrigger {
protected:
    void Activate(engine::Collider& other) override;
};
