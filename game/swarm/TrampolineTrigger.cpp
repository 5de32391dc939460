/*
 * Relaunches whichever ball entered the pad, with the pad's own height and speed.
 */
#include "game/swarm/TrampolineTrigger.h"

#include "engine/physics/Collider.h"
#include "game/swarm/BallOf.h"

void TrampolineTrigger::Activate(engine::Collider& other) {
    maxActivations = 999999;
    BallOf(other.gameObject()).Jump(jumpHeight, jumpSpeed);
}
