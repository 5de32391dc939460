/*
 * Start pairs a real-time instant with a game-time one, and LateUpdate sleeps until as much real
 * time has passed as game time.
 */
#include "framework/states/demo/FramePacer.h"

#include "engine/core/Engine.h"

#include <thread>

namespace Orvane::GameStateManagement::Demo {

void FramePacer::Start() {
    realStart_ = std::chrono::steady_clock::now();
    gameStart_ = engine().time().unscaledTime();
}

void FramePacer::LateUpdate() {
    // Measured from the start rather than per frame, so oversleeping does not add up: with
    // gameStart_ 0.5 and unscaled time 2.0, the wake-up is at realStart_ + 1.5 s.
    std::chrono::duration<double> game(engine().time().unscaledTime() - gameStart_);
    std::this_thread::sleep_until(realStart_ + std::chrono::duration_cast<std::chrono::steady_clock::duration>(game));
}

} // namespace Orvane::GameStateManagement::Demo
