#pragma once
// The game's own kinds of wait for input scripts.
namespace engine {
class InputModule;
}

namespace app {

/// Adds `wait state NAME` to what `input`'s scripts can wait for: the game state manager's
/// current state is NAME (a member of GameState).
void AddGameScriptWaits(engine::InputModule& input);

} // namespace app
