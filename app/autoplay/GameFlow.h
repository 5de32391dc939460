#pragma once
// The game's own flow as the bot goes through it: the entry scene, the menu's tap, the level's
// tap to start, the end screen's tap to go on. Everything the bot knows of the menus is here.
#include "app/autoplay/Flow.h"

namespace app::autoplay {

/// Plays the game from "Entry" as it ships: the state manager's state tells where the game is,
/// the progress store which level is played, the level manager which template it is.
class GameFlow : public Flow {
public:
    void Begin(engine::Engine& engine) override;
    Phase Current(engine::Engine& engine) override;
    int LevelIndex(engine::Engine& engine) override;
    const engine::GameObject* LevelRoot(engine::Engine& engine) override;
    const engine::GameObject* LevelTemplate(engine::Engine& engine) override;
    /// Taps now and then until the level starts (the menu's tap, then the level's own).
    void Start(engine::Engine& engine, Finger& finger) override;
    /// Taps now and then until the end screen reloads the scenes.
    void Continue(engine::Engine& engine, Finger& finger) override;

private:
    void TapNowAndThen(Finger& finger, float fy);

    int framesToTap_ = 0;
};

} // namespace app::autoplay
