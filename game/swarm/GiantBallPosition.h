#pragma once
// GiantBallPosition: marks where the giant ball forms at the finish.
#include "engine/core/Component.h"

/// Its object's world position is the giant ball's spot, where the merged balls fly to; no members.
class GiantBallPosition : public engine::Component {};
