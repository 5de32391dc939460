#pragma once
// The state response that plays an object's in-transitions when its watcher enters its state
// and its out-transitions when a change starts while it is in its state.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "framework/gui/TransitionRef.h"
#include "framework/states/responses/StateResponses.h"

#include <vector>

namespace Orvane::GameStateManagement::Responses {

/// Starts and stops listed transitions from the watcher's notifications. Needs a
/// GameStateChangeWatcher on its object. Empty entries are skipped. Out-transitions run during
/// the hide time of the state being left; one longer than that still runs in the next state.
class TransitionResponse : public engine::Component, public IGameStateChangeResponse {
public:
    /// Played on enter, in order (scene data).
    std::vector<Transitions::TransitionRef> inAnimations;
    /// Played on exit start, in order (scene data).
    std::vector<Transitions::TransitionRef> outAnimations;

    /// Stops the out-transitions, then prepares and starts each in-transition.
    void OnGameStateEnter() override;
    /// Stops the in-transitions, then starts each out-transition.
    void OnGameStateExitStart() override;
    /// Nothing.
    void OnGameStateExit() override {}
};

} // namespace Orvane::GameStateManagement::Responses
