#pragma once
// FinishTrigger: the finish line.
#include "game/swarm/BaseBallTrigger.h"

/// Posts GameMessages::FinishReached on the bus "Mediator"; with the default limit of 1, once,
/// for the first ball that arrives.
class FinishTrigger : public BaseBallTrigger {
protected:
    void Activate(engine::Collider& other) override;
};
