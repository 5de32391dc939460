#include "game/swarm/Spinning.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

void Spinning::Start() { Turn(initial); }

void Spinning::Update() { Turn(velocity * engine().time().deltaTime()); }

void Spinning::Turn(float degrees) {
    // A zero axis (refused in data, possible from code) would make a rotation of no length,
    // which normalises to NaN: such an obstacle does not turn.
    engine::Vector3 unit = axis.Unit();
    if (unit == engine::Vector3(0)) return;
    transform().Rotate(unit, degrees);
}
