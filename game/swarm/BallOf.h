#pragma once
// The swarm ball behind a collider that touched a trigger or a pin.
#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "game/swarm/IBall.h"

/// The IBall on `object` (a touching collider's own object); EngineError when it has none (a
/// scene-data error: only balls belong on the layer "Ball").
inline IBall& BallOf(const engine::GameObject& object) {
    IBall* ball = object.GetComponent<IBall>();
    if (!ball) throw engine::EngineError("'" + object.name() + "' is on the layer Ball but is no ball");
    return *ball;
}
