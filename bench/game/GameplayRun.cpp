/*
 * Drives the game session through the shared testkit helpers, adding the benchmark's session
 * options and a frame step that feeds pointer input first.
 */
#include "bench/game/GameplayRun.h"

#include "bench/support/OwnTempFile.h"
#include "engine/core/Log.h"
#include "tests/testkit/LevelStart.h"


namespace game_bench {

namespace {

testkit::SessionOptions BenchOptions(bool window) {
    // Errors only: growing the swarm warns of each raise of the tweens' capacity.
    engine::Log::SetStderrLevel(engine::LogLevel::Error);
    return {.prefs = bench_support::OwnTempFile("game.sqlite3"),
            .removePrefsAtEnd = true,
            .window = window,
            .frameTime = FRAME};
}

} // namespace

// The options are built before the base session is constructed, so the log level is already
// lowered when it starts.
GameplayRun::GameplayRun(bool window) : GameSession(BenchOptions(window)) {}

bool GameplayRun::LoadLevel() { return testkit::LoadLevel(*this); }

bool GameplayRun::StartLevel() { return testkit::StartLevel(*this); }

void GameplayRun::SetBalls(int balls) { testkit::SetSwarmSize(*this, balls); }

void GameplayRun::Frame() {
    const glm::ivec2 screen = Screen();
    // Queued before Step so this frame can use it; a 1080 by 1920 screen gives (540, 1536).
    input().Enqueue(engine::InputEvent::Move(screen.x * 0.5f, screen.y * 0.8f));
    Step();
}

} // namespace game_bench
