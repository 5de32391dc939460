#pragma once
// PlayParticleSystemResponse: the particle system of its object plays while the watcher is in
// its state.
#include "engine/core/Component.h"
#include "framework/states/responses/StateResponses.h"

namespace engine {
class ParticleSystem;
}

namespace Orvane::GameStateManagement::Responses {

/// Plays the object's particle system (with its child systems) on enter and stops it when the
/// state goes: at the exit start, or at the exit itself with `stopOnExitComplete`. Needs a
/// watcher and a ParticleSystem on its object (InvalidOperation without the system).
class PlayParticleSystemResponse : public engine::Component, public IGameStateChangeResponse {
public:
    /// Keep emitting through the hide time and stop only when the state has been left.
    bool stopOnExitComplete = false;
    /// Stopping also removes the live particles (otherwise they finish their lives).
    bool clear = true;

    void Start() override;
    void OnGameStateEnter() override;
    void OnGameStateExitStart() override;
    void OnGameStateExit() override;

private:
    engine::ParticleSystem& System() const;
    void StopSystem() const;
};

} // namespace Orvane::GameStateManagement::Responses
