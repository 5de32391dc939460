#pragma once
// ActivateResponse: the object is active exactly while its watcher is in its state.
#include "engine/core/Component.h"
#include "framework/states/responses/StateResponses.h"

namespace Orvane::GameStateManagement {
class GameStateChangeWatcher;
}

namespace Orvane::GameStateManagement::Responses {

/// Activates its object on enter and deactivates it on exit. Needs a watcher on its object.
/// Objects driven by it are placed active and hide themselves before their first frame when
/// their state is not current (an inactive object in scene data is never created).
class ActivateResponse : public engine::Component, public IGameStateChangeResponse {
public:
    /// Before the first frame, hide the object when the watcher is not in its state.
    bool deactivateOnStart = true;

    void Start() override;
    void OnGameStateEnter() override;
    void OnGameStateExitStart() override {}
    void OnGameStateExit() override;
};

/// The watcher on the same object as `response` (there is one: the responses require it).
GameStateChangeWatcher& WatcherOf(const engine::Component& response);

} // namespace Orvane::GameStateManagement::Responses
