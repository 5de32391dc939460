#pragma once
// SpawnSites: where a growing swarm puts its new balls.
#include "engine/core/Math.h"

#include <cstdint>
#include <unordered_set>
#include <vector>

/// The free places next to a swarm: the sites of a hexagonal lattice a little more than a ball
/// apart, across the track (|x| ≤ TRACK_HALF_WIDTH), that no ball covers. A new ball goes to the
/// free site nearest the swarm's centre, so a gate's thousands of new balls form a settled pile
/// round the swarm rather than a heap on its centre. The same balls and centres give the same
/// sites: nothing is drawn at random.
class SpawnSites {
public:
    /// The sites that the balls at `balls` (world positions) leave free, looked for round `around`,
    /// with room for at least `more` new balls.
    SpawnSites(const std::vector<engine::Vector3>& balls, const engine::Vector3& around, int more);

    /// The free site nearest `centre` in x and z (ties: the lower row, then the lower column),
    /// taken from now on. Its y is 0: the caller gives the height.
    engine::Vector3 Take(const engine::Vector3& centre);

    /// Sites a ball's width apart along a row, and the rows' distance.
    static constexpr float SPACING = 1.02f;
    static constexpr float ROW = SPACING * 0.8660254f;

private:
    struct Site {
        float distance2;  ///< from the centre the sites were listed round
        std::int32_t i, j;
    };
    static std::uint64_t Key(std::int32_t i, std::int32_t j);
    static engine::Vector3 Place(std::int32_t i, std::int32_t j);
    /// Lists the free sites within `reach` of `around`, nearest first.
    void List(const engine::Vector3& around, float reach);

    std::unordered_set<std::uint64_t> covered_;  ///< sites a ball covers, or taken
    std::vector<Site> sites_;
    std::size_t first_ = 0;                      ///< sites_ before it are all covered
    engine::Vector3 around_{0};
    float reach_ = 0;
};
