#pragma once
// Collision: what a component hears of a contact that began or ended.
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/WorldTypes.h"

#include <span>

namespace engine {

class GameObject;
class Rigidbody;

/// One collision contact, as seen from the receiving object. Valid during the call that hands it
/// over; the handles may be kept, the contact points may not.
struct Collision {
    /// The other collider.
    Ref<Collider> collider;
    /// This object's collider that touched it.
    Ref<Collider> thisCollider;
    /// The other collider's rigid body; empty for a static collider.
    Ref<Rigidbody> rigidbody;
    /// The other's velocity minus this one's as the step began (zero when the contact ends).
    Vector3 relativeVelocity{0};
    /// Contact points, normals pointing from the other towards this object (empty when it ends).
    std::span<const ContactPoint> contacts;

    /// The other collider's object, or nullptr once it is gone.
    GameObject* gameObject() const;
};

} // namespace engine
