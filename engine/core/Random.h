#pragma once
// The engine's global random generator, seedable so a headless run repeats exactly.
#include <array>
#include "engine/core/Math.h"

#include <cstdint>

namespace engine {

/// One process-wide stream of random numbers (xoshiro128**), identical on every run with one seed.
class Random {
public:
    /// Restarts the stream from `seed`.
    static void InitState(std::uint64_t seed);
    /// The generator's whole state (xoshiro128's four words), for state logs; drawing nothing.
    static std::array<std::uint32_t, 4> StateWords();
    /// A float in [min, max], both ends included.
    static float Range(float min, float max);
    /// An int in [min, max), or min when max <= min.
    static int Range(int min, int max);
    /// A float in [0, 1], both ends included.
    static float value();
    /// A uniformly distributed point on the unit sphere.
    static Vector3 onUnitSphere();
    /// A uniformly distributed point inside the unit sphere.
    static Vector3 insideUnitSphere();
    /// A uniformly distributed point inside the unit circle.
    static Vector2 insideUnitCircle();
    /// A uniformly distributed rotation.
    static Quaternion rotationUniform();
    /// 32 random bits.
    static std::uint32_t NextBits();
};

} // namespace engine
