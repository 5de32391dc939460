#pragma once
// A shipped level brought to its first playing frame the short way, as the end screen's restart
// does (no menu): for the benchmarks and for tests that want the gameplay scene at once.
namespace testkit {

class GameSession;

/// Entry loaded straight into GAME__WAITING and stepped until the gameplay scene's first frame
/// has run with its level in. False when the gameplay scene has not come after 30 frames.
bool LoadLevel(GameSession& session);
/// After the controller's start delay, the press that starts the level, then frames until
/// GAME__PLAYING (each waiting 5 ms on the wall clock for the hide time). The finger stays down
/// at the bottom middle of the screen. False when the level has not started after 120 frames.
bool StartLevel(GameSession& session);
/// The swarm set to `balls` with its pop-in finished.
void SetSwarmSize(GameSession& session, int balls);

} // namespace testkit
