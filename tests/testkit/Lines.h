#pragma once
// The lines a scripted finger steers the swarm along: where across the track (x) the swarm
// should be at a point `z` along it.
#include <functional>

namespace testkit {

class GameSession;

/// A line: the x to aim at for a point `z` along the track of the session's scene.
using Line = std::function<float(GameSession& session, float z)>;

/// The better gate of the next pair beyond `z` for the swarm's count now (read from the gates of
/// the loaded level); 0, the centre, when no gate is ahead.
float BetterGateX(GameSession& session, float z);

/// The SwarmDemo track's good line: the left gate of the first two pairs, the right one of the
/// third, the centre between them and after.
float SwarmDemoLineX(GameSession& session, float z);

} // namespace testkit
