#include "framework/states/GameStateAction.h"

#include "engine/core/Log.h"
#include "framework/states/GameStateManager.h"

#include <algorithm>
#include <cmath>

namespace Orvane::GameStateManagement {

std::chrono::milliseconds GameStateExitAction::HideMilliseconds(float hideTimeout) {
    // Scene data must not hold a negative time; waiting nothing is the harmless reading of one.
    if (!(hideTimeout > 0)) return std::chrono::milliseconds(0);
    // A day is far beyond any exit animation and keeps the count well inside its range.
    constexpr double LONGEST = 86400.0;
    double seconds = std::min(static_cast<double>(hideTimeout), LONGEST);
    return std::chrono::milliseconds(std::llround(seconds * 1000.0));
}

engine::Task GameStateExitAction::Execute(GameStateConfig config, GameStateManager& manager, GameState oldState) {
    // A handler may destroy the manager's object at once, and with the manager its queue and this
    // action: what the rest needs is kept here, and the change ends when the manager is gone.
    const GameState target = targetState;
    engine::Ref<GameStateManager> alive(&manager);
    manager.onExitStart(target, oldState);
    if (!alive) co_return;
    if (config.hideTimeout < 0)
        engine::Log::Warning("GameStateManager: hideTimeout {} of {} is negative; not waiting",
                             config.hideTimeout, GameStateName(config.state));
    co_await engine::Delay(HideMilliseconds(config.hideTimeout));
    if (GameStateManager* m = alive.Get()) m->onExit(target, oldState);
}

engine::Task GameStateEnterAction::Execute(GameStateConfig, GameStateManager& manager, GameState oldState) {
    const GameState target = targetState;  // the action goes with a manager a handler destroys
    manager.onEnter(target, oldState);
    co_return;
}

} // namespace Orvane::GameStateManagement
