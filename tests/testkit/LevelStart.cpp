/*
 * Brings a session from the entry scene to a playing level and sizes its swarm. LoadLevel comes
 * first, because StartLevel's press is meant for the controller it waits for.
 */
#include "tests/testkit/LevelStart.h"

#include "engine/tween/Tweens.h"
#include "framework/states/GameStateManager.h"
#include "game/swarm/SwarmController.h"
#include "tests/testkit/GameSession.h"

#include <chrono>

namespace testkit {

using Orvane::GameStateManagement::GameState;
using Orvane::GameStateManagement::GameStateManager;

bool LoadLevel(GameSession& session) {
    GameStateManager::forceNextInitialState() = GameState::GAME__WAITING;
    session.Load("Entry");
    for (int i = 0; i < 30; ++i) {
        session.Step();
        if (session.Controller()) {
            session.Step();
            return true;
        }
    }
    return false;
}

bool StartLevel(GameSession& session) {
    // The controller takes no touch before its start delay.
    session.Step(20);
    // On a 1080 by 1920 screen the press lands at (540, 1536), y down.
    const glm::ivec2 screen = session.Screen();
    session.input().Enqueue(engine::InputEvent::Press(screen.x * 0.5f, screen.y * 0.8f));
    for (int i = 0; i < 120; ++i) {
        session.Step();
        if (session.State() == GameState::GAME__PLAYING) return true;
    }
    return false;
}

void SetSwarmSize(GameSession& session, int balls) {
    session.Swarm()->SetBallsAmount(balls);
    // Acts on every running tween, not just the swarm's, so call it when no other animation
    // matters.
    engine::Tweens::KillAll(true);
}

} // namespace testkit
