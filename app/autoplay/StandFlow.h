#pragma once
// A test stand for the bot: the SwarmDemo scene's gameplay composition with a level of the
// collection cloned in place of its demo track, the way the level manager clones one.
#include "app/autoplay/Flow.h"
#include "engine/core/Ref.h"

#include <memory>

namespace app::autoplay {

/// Plays levels of the "Levels" collection without menus or stored progress: a level starts
/// rolling as soon as it is loaded; a win moves on to the next level, a loss loads the same
/// level again. Each attempt is a fresh load of the scene.
class StandFlow : public Flow {
public:
    /// Plays from level `firstIndex` (wrapped onto the collection) on.
    explicit StandFlow(int firstIndex) : index_(firstIndex) {}

    void Begin(engine::Engine& engine) override;
    Phase Current(engine::Engine& engine) override;
    int LevelIndex(engine::Engine&) override { return index_; }
    const engine::GameObject* LevelRoot(engine::Engine& engine) override;
    const engine::GameObject* LevelTemplate(engine::Engine& engine) override;
    void Start(engine::Engine&, Finger&) override {}
    void Continue(engine::Engine& engine, Finger& finger) override;

private:
    void Load(engine::Engine& engine);
    void OnLoaded(engine::Engine& engine);

    struct Outcome {
        bool won = false, lost = false;
    };

    int index_;
    bool loading_ = false;
    std::shared_ptr<Outcome> outcome_;  // shared with the bus handlers of the loaded scene
    engine::Ref<engine::GameObject> level_;
};

} // namespace app::autoplay
