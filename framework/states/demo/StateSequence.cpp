#include "framework/states/demo/StateSequence.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "framework/states/GameStateManager.h"

namespace Orvane::GameStateManagement::Demo {

void StateSequence::Update() {
    GameStateManager* manager = GameStateManager::instance();
    if (!manager || done_) return;
    if (asked_) {
        // The hide times run on real time, so how many frames a change takes is not fixed.
        if (manager->currentState()._() != *asked_) return;
        asked_.reset();
        if (next_ == states.size()) {
            done_ = true;
            engine::Log::Info("StateSequence: done");
            return;
        }
    }
    if (next_ == states.size()) return;
    held_ += engine().time().deltaTime();
    if (held_ < holdTime) return;
    held_ = 0;
    GameState state = states[next_++];
    engine::Log::Info("StateSequence: asking for {}", GameStateName(state));
    manager->SwitchToState(state);
    asked_ = state;
}

} // namespace Orvane::GameStateManagement::Demo
