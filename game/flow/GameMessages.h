#pragma once
// The gameplay messages on the bus. Header-only: the swarm posts them and the flow handles them.
#include "framework/messaging/Message.h"

namespace engine {
class Transform;
}

namespace GameMessages {

/// The first ball reached the finish line; the gameplay controller switches to finishing.
class FinishReached : public Message {};

/// A ball died. Nothing posts or handles it today; kept for listeners of the bus.
class BallDeath : public Message {
public:
    /// The dying ball; valid during the delivery only.
    engine::Transform* transform = nullptr;
};

/// The swarm holds no ball; posted every frame it stays empty, the first one ends the level as lost.
class GameOverFail : public Message {};

/// The giant ball was shot and the sequence is over; the first one ends the level as won.
class GameOverWin : public Message {};

} // namespace GameMessages
