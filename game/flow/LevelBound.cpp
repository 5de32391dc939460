/*
 * Walks the gates in track order, carrying the best count from row to row and remembering the
 * highest. A level without gates gives 1.
 */
#include "game/flow/LevelBound.h"

#include "game/swarm/MathBallTrigger.h"

#include <algorithm>
#include <cmath>
#include <exception>

int BestLineBound(const engine::GameObject& level, int cap) {
    std::vector<MathBallTrigger*> gates = level.GetComponentsInChildren<MathBallTrigger>(true);
    std::stable_sort(gates.begin(), gates.end(), [](const MathBallTrigger* a, const MathBallTrigger* b) {
        return a->transform().position().z < b->transform().position().z;
    });
    int count = 1, peak = 1;
    for (std::size_t i = 0; i < gates.size();) {
        float z = gates[i]->transform().position().z;
        int best = -1;
        // Distance is measured from the row's first gate: with gates at 10, 10.4 and 10.6, the
        // last opens a new row. This loop also advances i for the outer one.
        for (; i < gates.size() && std::abs(gates[i]->transform().position().z - z) <= 0.5f; ++i) {
            try {
                best = std::max(best, MathBallTrigger::ResultFor(gates[i]->Operation(), gates[i]->OperationValue(), count,
                                                                 cap + 1));
            } catch (const std::exception&) {
                // An ADD or DIVIDE of 0 or less fails in play and changes nothing.
            }
        }
        // A best of -1 means every gate in the row failed, while 0 is a real result.
        if (best >= 0) count = best;
        peak = std::max(peak, count);
        if (count == 0) break;  // the level is lost there
    }
    return peak;
}
