#pragma once
// Whether the scene named by --scene can start the game: it must exist, and a scene whose objects
// talk on the bus must hold the bus itself (the game's screens find theirs in "Entry", which loads
// them, so started alone they would only log errors).
#include <string>

namespace engine {
class Engine;
}

namespace app {

/// The refusal for starting with `scene` from `engine`'s data folder, as one line without the
/// program's name, or empty when it can start. Refused: a scene with no file in scenes/ (the line
/// lists the scenes there), and one with objects that need the bus "Mediator" but no bus of its
/// own (the line names the scene to start from: the one that holds the bus and loads it, directly
/// or through others). Reads the scene files into scratch scenes; the types must be registered.
std::string FirstSceneRefusal(engine::Engine& engine, const std::string& scene);

} // namespace app
