#pragma once
// Loggers of what the state responses do to an object: the notifications its watcher sends,
// and its components being switched on and off.
#include "engine/core/Component.h"
#include "framework/states/responses/StateResponses.h"

#include <string>

namespace Orvane::GameStateManagement::Demo {

/// A response that logs (info) "<label>: enter", "<label>: exit start" and "<label>: exit".
class StateResponseLogger : public engine::Component, public Responses::IGameStateChangeResponse {
public:
    /// The first word of every line; the object's name when empty.
    std::string label;

    void OnGameStateEnter() override { Say("enter"); }
    void OnGameStateExitStart() override { Say("exit start"); }
    void OnGameStateExit() override { Say("exit"); }

private:
    void Say(const char* what) const;
};

/// Logs (info) "<label>: enabled" and "<label>: disabled" as it is switched (by an
/// ActivateComponentResponse, say).
class EnableLogger : public engine::Component {
public:
    /// The first word of every line; the object's name when empty.
    std::string label;

    void OnEnable() override { Say("enabled"); }
    void OnDisable() override { Say("disabled"); }

private:
    void Say(const char* what) const;
};

} // namespace Orvane::GameStateManagement::Demo
