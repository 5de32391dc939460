#pragma once
// --autoplay: the bot plays the game headless and lists how each level went.
#include "app/CommandLine.h"
#include "app/autoplay/Bot.h"

#include <functional>
#include <iosfwd>
#include <memory>
#include <stdexcept>
#include <vector>

namespace engine {
class Engine;
}

namespace app::autoplay {

/// What Play throws when SIGINT or SIGTERM asked the run to stop (see app/Interrupt.h).
class Interrupted : public std::runtime_error {
public:
    explicit Interrupted(int signal);
    /// The signal that came.
    int signal;
};

/// Plays `attempts` level attempts through `flow` in `engine` (its modules added, nothing
/// loaded), stepping `frameTime` seconds a frame; `done` hears each result as it comes.
/// EngineError when an attempt does not end within a few minutes of game time; Interrupted at
/// the frame after a signal came.
std::vector<LevelResult> Play(engine::Engine& engine, Flow& flow, int attempts, bool careless, float frameTime,
                              const std::function<void(const LevelResult&)>& done = {});

/// A flow for `engine`: the game's own from the entry scene, or the stand when `stand` is set;
/// both start at the level after the highest won in the engine's progress store.
std::unique_ptr<Flow> MakeFlow(engine::Engine& engine, bool stand);

/// The whole command: N levels from the stored progress on, or with `each` every level once from
/// a store of its own; prints one line per level and a summary to `out`, writes the report.
/// Returns the exit code (0 when every level was played, whatever the outcomes; 128 and the
/// signal's number after SIGINT or SIGTERM). The stores of `each` are removed however it ends.
int RunAutoplay(const Options& options, std::ostream& out);

} // namespace app::autoplay
