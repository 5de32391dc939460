#pragma once
// StateSequence: asks the manager for a list of states one after the other, holding each for
// a while once it has been entered. It drives demos of the state machine.
#include "engine/core/Component.h"
#include "framework/states/GameState.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace Orvane::GameStateManagement::Demo {

/// Requests `states[0]`, waits until it is current, holds it `holdTime` seconds of game time,
/// requests the next one, and so on; logs (info) "StateSequence: asking for S" and, once the
/// last one is current, "StateSequence: done". The first request comes `holdTime` after its start.
class StateSequence : public engine::Component {
public:
    /// The states to go through, in order.
    std::vector<GameState> states;
    /// Seconds of game time to stay in each state before asking for the next.
    float holdTime = 0.5f;

    void Update() override;

    /// True once the last state has been reached.
    bool done() const { return done_; }

private:
    std::size_t next_ = 0;
    std::optional<GameState> asked_;  // the state asked for and not reached yet
    float held_ = 0;
    bool done_ = false;
};

} // namespace Orvane::GameStateManagement::Demo
