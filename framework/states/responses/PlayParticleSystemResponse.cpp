/*
 * Plays and stops the object's particle system as the watcher's state comes and goes. Exit start
 * and exit both lead to StopSystem, but stopOnExitComplete lets just one of them act, so a change
 * stops the system once.
 */
#include "framework/states/responses/PlayParticleSystemResponse.h"

#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "framework/states/GameStateChangeWatcher.h"
#include "framework/states/responses/ActivateResponse.h"

namespace Orvane::GameStateManagement::Responses {

engine::ParticleSystem& PlayParticleSystemResponse::System() const {
    auto* system = GetComponent<engine::ParticleSystem>();
    if (!system) throw engine::InvalidOperation("PlayParticleSystemResponse needs a ParticleSystem on its object");
    return *system;
}

void PlayParticleSystemResponse::StopSystem() const {
    // The first argument includes the child systems, matching Play(true), so that children do not
    // go on emitting after their parent stops.
    System().Stop(true, clear ? engine::ParticleSystemStopBehavior::StopEmittingAndClear
                              : engine::ParticleSystemStopBehavior::StopEmitting);
}

void PlayParticleSystemResponse::Start() {
    // Out of state, the system is stopped at once whatever stopOnExitComplete says, which also
    // covers one that was already playing.
    if (WatcherOf(*this).InState()) System().Play(true);
    else StopSystem();
}

void PlayParticleSystemResponse::OnGameStateEnter() { System().Play(true); }

void PlayParticleSystemResponse::OnGameStateExitStart() {
    if (!stopOnExitComplete) StopSystem();
}

void PlayParticleSystemResponse::OnGameStateExit() {
    if (stopOnExitComplete) StopSystem();
}

} // namespace Orvane::GameStateManagement::Responses
