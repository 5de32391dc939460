/*
 * Teaches input scripts to wait for a game state by handing the input module three callbacks under
 * the word "state": one checks the name, one tests whether the wait is over, one words the present
 * situation. They keep nothing between calls and look the manager up each time, so it may appear
 * after registration.
 */
#include "app/ScriptWaits.h"

#include "engine/input/InputModule.h"
#include "framework/states/GameState.h"
#include "framework/states/GameStateManager.h"

namespace app {

using Orvane::GameStateManagement::GameState;
using Orvane::GameStateManagement::GameStateManager;

void AddGameScriptWaits(engine::InputModule& input) {
    input.AddWaitKind("state", {
        [](std::string_view name) -> std::optional<std::string> {
            // Needed only for the parse; an empty result means the name is good, otherwise the
            // text lists the accepted names.
            GameState state;
            if (Orvane::GameStateManagement::TryParseGameState(name, state)) return std::nullopt;
            std::string names;
            for (const auto& info : Orvane::GameStateManagement::GAME_STATES)
                names += (names.empty() ? "" : ", ") + std::string(info.name);
            return "a game state: " + names;
        },
        [](engine::Engine&, std::string_view name) {
            // The order of the tests counts: `state` is compared only once parsing has filled it,
            // and without a manager the wait simply goes on.
            const GameStateManager* manager = GameStateManager::instance();
            GameState state;
            return manager && Orvane::GameStateManagement::TryParseGameState(name, state) && manager->currentState()._() == state;
        },
        [](engine::Engine&) {
            const GameStateManager* manager = GameStateManager::instance();
            if (!manager) return std::string("no game state manager is loaded (start from \"Entry\")");
            return "the game is in " + Orvane::GameStateManagement::GameStateName(manager->currentState()._());
        },
    });
}

} // namespace app
