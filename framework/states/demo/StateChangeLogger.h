#pragma once
// StateChangeLogger: logs every state change the manager goes through, for demos and runs
// that show the state machine at work.
#include "engine/core/Component.h"
#include "framework/states/GameState.h"

#include <string>

namespace Orvane::GameStateManagement::Demo {

/// Logs (info) the manager's start state and its three lifetime events:
/// "<label>: starting in S", "<label>: leaving S", "<label>: left S", "<label>: entered S (from P)".
/// Needs the manager to exist when it is created.
class StateChangeLogger : public engine::Component {
public:
    /// After the manager (-1000), before the watchers (-900): it hears each event before they do,
    /// so a change's line comes before the lines of the responses it sets off.
    static constexpr int EXECUTION_ORDER = -950;

    /// The first word of every line.
    std::string label = "States";

    void Awake() override;
    void OnDestroy() override;

private:
    void OnExitStart(GameState a, GameState b);
    void OnExit(GameState a, GameState b);
    void OnEnter(GameState a, GameState b);
};

} // namespace Orvane::GameStateManagement::Demo
