#pragma once
// GiantBallPosition: where the finish builds the giant ball.
#include "engine/core/Component.h"

/// Marks the point where the giant ball forms and the merged balls fly to; no members.
class GiantBallPosition : public engine::Component {};
