/*
 * Posts the message whichever ball arrives, ignoring the collider.
 */
#include "game/swarm/FinishTrigger.h"

#include "framework/messaging/Mediator.h"
#include "game/flow/GameMessages.h"

void FinishTrigger::Activate(engine::Collider&) { Mediator::Post(GameMessages::FinishReached{}, "Mediator"); }
