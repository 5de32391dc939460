#pragma once
// LevelBound: how big a level lets the swarm grow, read from its gates alone.
#include "engine/core/GameObject.h"

/// The most balls the best line can hold anywhere in `level`: from one ball, each row of gates
/// (gates whose centres lie within half a unit along the track) taken at its best, a gate alone
/// across the track paid, in track order. Hazards are not counted, so this bounds every line.
/// Counts above `cap` are held at `cap` + 1 (enough to say "past"); a gate whose operation fails
/// leaves the count as it was, as it does in play.
int BestLineBound(const engine::GameObject& level, int cap);
