/*
 * Judges standing by tilt and drift together, so Start must store the position first.
 */
#include "game/swarm/GiantPin.h"

#include "engine/core/GameObject.h"

void GiantPin::Start() { initialPos = transform().position(); }

bool GiantPin::IsStanding() const {
    const engine::Transform& t = transform();
    return glm::dot(t.up(), engine::Vectors::up) > 0.5f && glm::distance(initialPos, t.position()) < 2.0f;
}
