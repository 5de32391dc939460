/*
 * Turns the manager's three events into log lines. Awake subscribes one handler to each event and
 * logs the current state, and OnDestroy takes the same three handlers off again, so a handler
 * added in one must be removed in the other.
 */
#include "framework/states/demo/StateChangeLogger.h"

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "framework/states/GameStateManager.h"

namespace Orvane::GameStateManagement::Demo {

void StateChangeLogger::Awake() {
    GameStateManager* manager = GameStateManager::instance();
    // Fails at creation rather than staying silent for the whole run, since without a manager
    // there is nothing to subscribe to.
    if (!manager) throw engine::InvalidOperation("StateChangeLogger needs a GameStateManager created before it");
    manager->onExitStart += {*this, &StateChangeLogger::OnExitStart};
    manager->onExit += {*this, &StateChangeLogger::OnExit};
    manager->onEnter += {*this, &StateChangeLogger::OnEnter};
    engine::Log::Info("{}: starting in {}", label, GameStateName(manager->currentState()._()));
}

void StateChangeLogger::OnDestroy() {
    GameStateManager* manager = GameStateManager::instance();
    // The manager may already be gone at teardown, and then there is no event left to unsubscribe
    // from.
    if (!manager) return;
    manager->onExitStart -= {*this, &StateChangeLogger::OnExitStart};
    manager->onExit -= {*this, &StateChangeLogger::OnExit};
    manager->onEnter -= {*this, &StateChangeLogger::OnEnter};
}

void StateChangeLogger::OnExitStart(GameState a, GameState) { engine::Log::Info("{}: leaving {}", label, GameStateName(a)); }

void StateChangeLogger::OnExit(GameState a, GameState) { engine::Log::Info("{}: left {}", label, GameStateName(a)); }

// The new state comes first and the previous one second, whereas in the two exit handlers the
// first argument is the state being left.
void StateChangeLogger::OnEnter(GameState a, GameState b) {
    engine::Log::Info("{}: entered {} (from {})", label, GameStateName(a), GameStateName(b));
}

} // namespace Orvane::GameStateManagement::Demo
