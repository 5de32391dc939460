/*
 * Resolves the ball from the entering collider's object through BallOf, then bursts it.
 */
#include "game/swarm/DestroyBallTrigger.h"

#include "engine/physics/Collider.h"
#include "game/swarm/BallOf.h"

#include <limits>

void DestroyBallTrigger::Activate(engine::Collider& other) {
    maxActivations = std::numeric_limits<int>::max();
    BallOf(other.gameObject()).Destroy();
}
