/*
 * Switches the whole object with its watcher's state, and supplies the watcher lookup that the
 * other responses share.
 */
#include "framework/states/responses/ActivateResponse.h"

#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "framework/states/GameStateChangeWatcher.h"

namespace Orvane::GameStateManagement::Responses {

GameStateChangeWatcher& WatcherOf(const engine::Component& response) {
    auto* watcher = response.GetComponent<GameStateChangeWatcher>();
    // Only reachable when code removed the watcher the type requires.
    if (!watcher) throw engine::InvalidOperation(response.TypeName() + " needs a GameStateChangeWatcher on its object");
    return *watcher;
}

// Start only ever hides: when the watcher is in its state, or deactivateOnStart is off, the object
// stays as it was placed.
void ActivateResponse::Start() {
    if (deactivateOnStart && !WatcherOf(*this).InState()) gameObject().SetActive(false);
}

void ActivateResponse::OnGameStateEnter() { gameObject().SetActive(true); }

void ActivateResponse::OnGameStateExit() { gameObject().SetActive(false); }

} // namespace Orvane::GameStateManagement::Responses
