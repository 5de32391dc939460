#pragma once
// What --state-log hashes each frame beyond the random generator: the game's observable state.
#include <string>

namespace engine {
class Engine;
}

namespace app {

/// Adds the state log writing to `path`: every rigid body's pose, every swarm's ball count and
/// positions, and the current game state, in scene and hierarchy order.
void AddStateLog(engine::Engine& engine, const std::string& path);

} // namespace app
