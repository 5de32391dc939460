#pragma once
// Physics: the scene-wide queries and settings game code uses (ray casts, sphere overlaps, gravity,
// layer pairs), on the live engine's physics module.
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"

#include <cstdint>
#include <limits>
#include <vector>

namespace engine {

class Rigidbody;

/// What a ray met.
struct RaycastHit {
    Ref<Collider> collider;
    Vector3 point{0};
    Vector3 normal{0, 1, 0};
    float distance = 0;
    /// The collider's rigid body, or nullptr for a static collider. Valid for this call only.
    Rigidbody* rigidbody() const;
};

/// Static entry points; each works on the physics of Engine::Current() and sees every collider
/// placed so far (colliders added this frame included).
class Physics {
public:
    /// Every layer but "Ignore Raycast" (layer 2).
    static constexpr std::uint32_t DEFAULT_RAYCAST_LAYERS = ~(1u << 2);

    /// The nearest collider on a layer of `layerMask` along the ray, within `maxDistance`.
    /// Triggers are skipped unless `hitTriggers`.
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = std::numeric_limits<float>::infinity(),
                        std::uint32_t layerMask = DEFAULT_RAYCAST_LAYERS, bool hitTriggers = false);
    /// Whether the ray meets anything (see above).
    static bool Raycast(const Vector3& origin, const Vector3& direction,
                        float maxDistance = std::numeric_limits<float>::infinity(),
                        std::uint32_t layerMask = DEFAULT_RAYCAST_LAYERS, bool hitTriggers = false);
    /// Every collider on a layer of `layerMask` that overlaps the sphere. Valid for this call only.
    static std::vector<Collider*> OverlapSphere(const Vector3& center, float radius,
                                                std::uint32_t layerMask = 0xFFFFFFFFu, bool hitTriggers = false);
    /// The world's gravity (0, -9.81, 0).
    static Vector3 gravity();
    /// Stops (or restores) collisions between two layers from the next step.
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    /// Whether collisions between two layers are off.
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
};

} // namespace engine
