#pragma once
// The whole game as a player starts it, headless: Entry loaded straight into GAME__WAITING (as the
// end screen's restart does), the gameplay scene with a shipped level cloned in, a tap that
// starts the level, and then frames with a finger held still at the bottom of the screen.
#include "tests/testkit/GameSession.h"

class GamePlayController;
class SwarmController;

namespace game_bench {

/// Seconds of one frame: the physics step, so that every frame steps Bullet exactly once.
inline constexpr float FRAME = 0.02f;

class GameplayRun : public testkit::GameSession {
public:
    /// An engine with the modules of a headless run (or of a windowed one) and a fresh progress
    /// store (level 1 next), removed again at the end.
    explicit GameplayRun(bool window = false);

    /// Entry loaded into GAME__WAITING and stepped until the gameplay scene's first frame has run
    /// with its level in. False when the gameplay scene never came.
    bool LoadLevel();
    /// The tap that starts the level, then frames until GAME__PLAYING; the finger stays down.
    bool StartLevel();
    /// The swarm set to `balls` with its pop-in finished.
    void SetBalls(int balls);
    /// One frame with the held finger's move event.
    void Frame();
};

} // namespace game_bench
