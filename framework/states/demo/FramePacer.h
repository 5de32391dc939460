#pragma once
// FramePacer: holds each frame until real time has caught up with the frame times, so that a
// headless run, whose frames take next to no time, lets real-time waits (the hide times of the
// state manager) pass at the pace they would in the game.
#include "engine/core/Component.h"

#include <chrono>

namespace Orvane::GameStateManagement::Demo {

/// Sleeps after the frame's updates until the real time since its start equals the unscaled
/// game time since its start. Does nothing when frames already take as long (a windowed run).
class FramePacer : public engine::Component {
public:
    void Start() override;
    void LateUpdate() override;

private:
    std::chrono::steady_clock::time_point realStart_;
    double gameStart_ = 0;
};

} // namespace Orvane::GameStateManagement::Demo
