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
    manager.onExitStart(targetState, oldState);
    if (config.hideTimeout < 0)
        engine::Log::Warning("GameStateManager: hideTimeout {} of {} is negative; not waiting",
                             config.hideTimeout, GameStateName(config.state));
    co_await engine::Delay(HideMilliseconds(config.hideTimeout));
    manager.onExit(targetState, oldState);
}

engine::Task GameStateEnterAction::Execute(GameStateConfig, GameStateManager& manager, GameState oldState) {
    manager.onEnter(targetState, oldState);
    co_return;
}

} // namespace Orvane::GameStateManagement
