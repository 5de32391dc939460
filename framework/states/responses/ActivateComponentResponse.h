#pragma once
// ActivateComponentResponse: listed components are enabled exactly while the watcher of their
// response's object is in its state.
#include "engine/core/Component.h"
#include "framework/states/responses/ComponentReference.h"
#include "framework/states/responses/StateResponses.h"

#include <vector>

namespace Orvane::GameStateManagement::Responses {

/// Enables every listed component on enter and disables them on exit; empty entries are
/// skipped. Needs a watcher on its object.
class ActivateComponentResponse : public engine::Component, public IGameStateChangeResponse {
public:
    /// Before the first frame, disable the components when the watcher is not in its state.
    bool deactivateOnStart = true;
    /// The components to switch (scene data); any object's.
    std::vector<ComponentReference> components;

    void Start() override;
    void OnGameStateEnter() override { SetAll(true); }
    void OnGameStateExitStart() override {}
    void OnGameStateExit() override { SetAll(false); }

private:
    void SetAll(bool enabled);
};

} // namespace Orvane::GameStateManagement::Responses
