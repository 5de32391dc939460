/*
 * Turns a wanted position across the track into touch events, at most one per call. Steer samples
 * the line ahead of the swarm, converts the sideways error to pixels and enqueues a press, a move
 * or a lift, while held_ and x_ carry the finger between calls.
 */
#include "tests/testkit/Finger.h"

#include "game/swarm/SwarmController.h"
#include "tests/testkit/GameSession.h"

#include <algorithm>
#include <utility>

namespace testkit {

using engine::InputEvent;

Finger::Finger(GameSession& session, Line line, float lookAhead, float height)
    : session_(session), line_(std::move(line)), lookAhead_(lookAhead), height_(height) {}

Finger Finger::ToBetterGates(GameSession& session) { return Finger(session, BetterGateX, 2, 0.8f); }

Finger Finger::OnSwarmDemoLine(GameSession& session) { return Finger(session, SwarmDemoLineX, 6, 0.7f); }

void Finger::Steer() {
    SwarmController* swarm = session_.Swarm();
    if (!swarm || swarm->Balls().empty() || !swarm->Balls().front()) return;
    engine::Vector3 c = swarm->GetAveragePosition();
    float error = line_(session_, c.z + lookAhead_) - c.x;
    const glm::ivec2 screen = session_.Screen();
    const float y = screen.y * height_;
    if (!held_) {
        x_ = screen.x * 0.5f;
        session_.input().Enqueue(InputEvent::Press(x_, y));
        held_ = true;
        return;
    }
    // Units per physics step = pixels × frame time ÷ width × 560; aim to close the gap in ~0.2 s.
    float pixels = std::clamp(error / 10.0f / (session_.options().frameTime / screen.x * 560), -40.0f, 40.0f);
    // On a screen 720 pixels wide at 1/60 s, an error of 1 unit gives about 7.7 pixels, and x_ may
    // range from 10 to 710.
    if (x_ + pixels < 10 || x_ + pixels > screen.x - 10) {  // out of room: lift and grab again
        // The next Steer presses at the centre again, so neither call moves the swarm.
        Release();
        return;
    }
    x_ += pixels;
    session_.input().Enqueue(InputEvent::Move(x_, y));
}

void Finger::Release() {
    if (held_) session_.input().Enqueue(InputEvent::Release());
    held_ = false;
}

} // namespace testkit
