#pragma once
// The SwarmDemo scene's stand-in for the gameplay controller: it starts culling and the pin count,
// switches to finishing at the finish line, and reports what happened on the way.
#include "framework/messaging/MediatorMonoBehaviour.h"
#include "game/flow/GameMessages.h"

#include <string>
#include <vector>

/// Plays the demo track from GAME__PLAYING to the end of the finish sequence and logs a summary:
/// the ball count after each gate, the balls at the finish and the giant pins knocked.
class SwarmDemoDirector : public MediatorMonoBehaviour {
public:
    /// Hooks the gates, starts culling and the pin count, subscribes to the bus.
    void Start() override;
    /// The summary, if the run ended before the sequence did.
    void OnDestroy() override;

    /// What the run saw, in order ("Piece2/Gates/GateL +10: 11 balls").
    const std::vector<std::string>& Gates() const { return gates_; }
    /// Balls in the swarm when the first reached the finish; -1 before.
    int BallsAtFinish() const { return ballsAtFinish_; }
    /// The summary lines logged at the end.
    std::vector<std::string> Summary() const;

private:
    void OnFinish(GameMessages::FinishReached&);
    void OnWin(GameMessages::GameOverWin&);
    void OnFail(GameMessages::GameOverFail&);
    void Report(const char* outcome);

    std::vector<std::string> gates_;
    int ballsAtFinish_ = -1;
    bool reported_ = false;
};
