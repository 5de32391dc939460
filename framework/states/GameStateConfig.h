#pragma once
// GameStateConfig: the hide time of one state, from scene data.
#include "framework/states/GameState.h"

namespace engine {
template <class S> class StructFields;
}

namespace Orvane::GameStateManagement {

/// How long leaving `state` waits between announcing the exit start and announcing the exit.
struct GameStateConfig {
    /// The state this record configures.
    GameState state = GameState::ENTRY;
    /// Seconds of real time, rounded to whole milliseconds; zero or positive.
    float hideTimeout = 0;

    /// The data fields, in declared order (see GameStateData.h for reading them).
    static void Describe(engine::StructFields<GameStateConfig>& f);
};

} // namespace Orvane::GameStateManagement
