#pragma once
// A scripted finger: held down low on the screen and dragged, a frame at a time, so that the
// swarm follows a line (tests/testkit/Lines.h). When the finger runs out of screen it lifts and
// grabs again in the middle, as a player does.
#include "tests/testkit/Lines.h"

namespace testkit {

class GameSession;

/// One finger on one session's screen; the session outlives it.
class Finger {
public:
    /// Aims at `line` `lookAhead` units ahead of the swarm's centre (steering takes time), the
    /// finger at `height` (a fraction of the screen's height from the top).
    Finger(GameSession& session, Line line, float lookAhead, float height);
    /// The finger of a shipped level: the better gate of each pair, a little ahead.
    static Finger ToBetterGates(GameSession& session);
    /// The finger of the SwarmDemo track: its good line, further ahead.
    static Finger OnSwarmDemoLine(GameSession& session);

    /// One frame's move (or the press or lift); nothing while the swarm has no ball.
    void Steer();
    /// Lets go if the finger is down.
    void Release();

private:
    GameSession& session_;
    Line line_;
    float lookAhead_;
    float height_;
    bool held_ = false;
    float x_ = 0;
};

} // namespace testkit
