/*
 * Supplies the target x for a finger, either computed from the loaded gates or fixed by distance.
 */
#include "tests/testkit/Lines.h"

#include "game/swarm/MathBallTrigger.h"
#include "game/swarm/SwarmController.h"
#include "tests/testkit/GameSession.h"

#include <cmath>
#include <map>
#include <vector>

namespace testkit {

float BetterGateX(GameSession& session, float z) {
    // Rounding puts gates at z 49.8 and 50.2 in the same row, 50, and the map's order makes
    // begin() the nearest row.
    std::map<int, std::vector<MathBallTrigger*>> rows;  // gates by their row along the track
    for (MathBallTrigger* g : session.engine().sceneManager().FindObjectsOfType<MathBallTrigger>())
        if (g->transform().position().z > z) rows[static_cast<int>(std::round(g->transform().position().z))].push_back(g);
    if (rows.empty()) return 0;
    int count = session.Swarm()->BallCount(), best = -1;
    float x = 0;
    for (MathBallTrigger* g : rows.begin()->second) {
        int result = MathBallTrigger::ResultFor(g->Operation(), g->OperationValue(), count, 5000);
        // On equal results the gate found first stays chosen.
        if (result > best) best = result, x = g->transform().position().x;
    }
    return x;
}

// The caller's look-ahead is already in z: with 6 units, the swarm heads left from z 34.
float SwarmDemoLineX(GameSession&, float z) {
    if (z < 40) return 0;
    if (z < 90) return -5.5f;
    if (z < 100) return 0;
    if (z < 116) return 5.5f;
    return 0;
}

} // namespace testkit
