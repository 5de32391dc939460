#pragma once
// The response interfaces: how the components of an object take part in its states. A state
// watcher on the object is their only caller.

namespace Orvane::GameStateManagement::Responses {

/// Told when the watcher of its object enters its state.
class IGameStateEnterResponse {
public:
    virtual ~IGameStateEnterResponse() = default;
    virtual void OnGameStateEnter() = 0;
};

/// Told when a state change starts while the watcher of its object is in its state.
class IGameStateExitStartResponse {
public:
    virtual ~IGameStateExitStartResponse() = default;
    virtual void OnGameStateExitStart() = 0;
};

/// Told when the watcher of its object leaves its state.
class IGameStateExitResponse {
public:
    virtual ~IGameStateExitResponse() = default;
    virtual void OnGameStateExit() = 0;
};

/// Called every frame while the watcher of its object is in its state.
class IGameStateUpdateResponse {
public:
    virtual ~IGameStateUpdateResponse() = default;
    virtual void OnGameStateUpdate() = 0;
};

/// Called every physics step while the watcher of its object is in its state.
class IGameStateFixedUpdateResponse {
public:
    virtual ~IGameStateFixedUpdateResponse() = default;
    virtual void OnGameStateFixedUpdate() = 0;
};

/// Enter, exit start and exit together; no operation of its own.
class IGameStateChangeResponse : public IGameStateEnterResponse,
                                 public IGameStateExitStartResponse,
                                 public IGameStateExitResponse {};

} // namespace Orvane::GameStateManagement::Responses
