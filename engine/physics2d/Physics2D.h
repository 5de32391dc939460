#pragma once
// Physics2D: scene-wide 2D queries on the live engine, such as what lies under the pointer.
#include "engine/core/Math.h"

#include <cstdint>
#include <vector>

namespace engine {

class Collider2D;

class Physics2D {
public:
    /// A collider on a layer of `layerMask` containing the world point (x, y), or nullptr; the one
    /// placed last wins when several do. Triggers count. Valid for this call only.
    static Collider2D* OverlapPoint(const Vector2& point, std::uint32_t layerMask = 0xFFFFFFFFu);
    /// Every collider on a layer of `layerMask` containing the point. Valid for this call only.
    static std::vector<Collider2D*> OverlapPointAll(const Vector2& point, std::uint32_t layerMask = 0xFFFFFFFFu);
    /// The 2D gravity (0, -9.81).
    static Vector2 gravity();
};

} // namespace engine
