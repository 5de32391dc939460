#pragma once
// What the swarm pass and its guards share: the cells, one diameter wide, addressed by a key that
// the pass sorts by and the guards search in; and how near a box the guards hold a sphere.
#include <LinearMath/btScalar.h>

#include <cmath>
#include <cstdint>

namespace engine {

// Cell coordinates are biased into 21 bits each and packed z, x, y into a key: sorting by it
// keeps a row of cells together.
inline constexpr int CELL_BITS = 21;
inline constexpr int CELL_BIAS = 1 << (CELL_BITS - 1);
inline constexpr std::uint64_t CELL_MASK = (1u << CELL_BITS) - 1;

inline std::uint64_t CellCoord(btScalar v, btScalar inv) {
    // A body far out (or not a number) shares the outermost cell rather than overflowing.
    btScalar c = v * inv;
    if (!(c > -CELL_BIAS + 2)) c = -CELL_BIAS + 2;
    if (c > CELL_BIAS - 2) c = CELL_BIAS - 2;
    return static_cast<std::uint64_t>(static_cast<int>(std::floor(c)) + CELL_BIAS);
}

inline std::uint64_t CellKey(std::uint64_t x, std::uint64_t y, std::uint64_t z) {
    return (z << (2 * CELL_BITS)) | (x << CELL_BITS) | y;
}

// The spheres within this many largest radii beyond touching of a box are held through the
// sweeps; the others, only when the sweeps moved a sphere further than that.
inline constexpr btScalar GUARD_REACH = 1;

} // namespace engine
