/*
 * Makes the ball behind an entering collider jump, and works out the jump's length along the
 * track.
 */
#include "game/swarm/TrampolineTrigger.h"

#include "engine/physics/Collider.h"
#include "game/swarm/BallOf.h"
#include "game/swarm/Constants.h"

void TrampolineTrigger::Activate(engine::Collider& other) {
    maxActivations = 999999;
    BallOf(other.gameObject()).Jump(jumpHeight, jumpSpeed);
}

// A jump lasts 1 / jumpSpeed seconds, so jumpSpeed 2 halves the distance.
float TrampolineTrigger::JumpLength() const { return Constants::MOVE_SPEED / jumpSpeed; }
