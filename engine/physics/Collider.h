#pragma once
// Collider: the shape of an object for the physics. On an object with a Rigidbody (or below one) it
// is part of that body; otherwise it is a static collider. A trigger collider reports overlaps
// instead of touching.
#include "engine/data/Range.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/WorldTypes.h"

#include <cstdint>

namespace engine {

class Rigidbody;
class PhysicsModule;
class Transform;

/// Base of the shape components. Changes made at run time take effect at the next physics step.
class Collider : public Component {
public:
    /// A trigger volume reports OnTriggerEnter/Exit and pushes nothing.
    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool value);
    /// Centre of the shape in the object's local space (scaled with the object).
    Vector3 center() const { return center_; }
    void SetCenter(const Vector3& value);

    /// The rigid body this collider belongs to (its own object's or the nearest above), or nullptr
    /// for a static collider. Valid for this call only.
    Rigidbody* attachedRigidbody() const;

    void OnEnable() override;
    void OnDisable() override;

    /// The shape in the space of `space` (the body's object), with the object's scale applied.
    ShapeDesc ShapeIn(const Transform& space) const;

protected:
    /// The shape in the object's own space with its world scale `scale` applied (centre excluded).
    virtual ShapeDesc LocalShape(const Vector3& scale) const = 0;
    /// Tells the physics that the shape changed (call from every setter of a shape field).
    void ShapeChanged();

private:
    friend class PhysicsModule;
    friend void RegisterPhysicsTypes();

    bool isTrigger_ = false;
    Vector3 center_{0};

    // Bookkeeping of the physics module.
    BodyId ownBody_;          // a static or trigger collider's own body
    PartId part_;             // its shape in the world
    Ref<Rigidbody> attached_; // the body it is part of (solid) or follows (trigger)
    int listIndex_ = -1;      // place in the module's list of colliders it syncs
    bool pending_ = false;    // waiting to be placed in the world
    std::uint64_t syncedVersion_ = 0;
    int syncedLayer_ = -1;
    Vector3 syncedScale_{1};
    Vector3 relativePosition_{0};          // pose in the attached body's space
    Quaternion relativeRotation_{1, 0, 0, 0};
};

/// A sphere of `radius` around the centre; scaled by the largest axis of the object's scale.
class SphereCollider : public Collider {
public:
    float radius() const { return radius_; }
    void SetRadius(float value);

protected:
    ShapeDesc LocalShape(const Vector3& scale) const override;

private:
    friend void RegisterPhysicsTypes();
    float radius_ = 0.5f;
    static constexpr Range RADIUS_RANGE{0, 1000000};
};

/// A box of `size` (full edge lengths) around the centre.
class BoxCollider : public Collider {
public:
    Vector3 size() const { return size_; }
    void SetSize(const Vector3& value);

protected:
    ShapeDesc LocalShape(const Vector3& scale) const override;

private:
    friend void RegisterPhysicsTypes();
    Vector3 size_{1, 1, 1};  // above 0 along each axis in data: a flat box has no inside to push out of
};

/// A capsule: `height` end to end (caps included) along axis `direction` (0 x, 1 y, 2 z).
class CapsuleCollider : public Collider {
public:
    float radius() const { return radius_; }
    void SetRadius(float value);
    float height() const { return height_; }
    void SetHeight(float value);
    int direction() const { return direction_; }
    /// 0 x, 1 y, 2 z; ArgumentOutOfRange otherwise.
    void SetDirection(int value);

protected:
    ShapeDesc LocalShape(const Vector3& scale) const override;

private:
    friend void RegisterPhysicsTypes();
    float radius_ = 0.5f;
    static constexpr Range RADIUS_RANGE{0, 1000000};
    float height_ = 2.0f;
    static constexpr Range HEIGHT_RANGE{0, 1000000};
    int direction_ = 1;
};

/// A cylinder of `height` along axis `direction` (0 x, 1 y, 2 z).
class CylinderCollider : public Collider {
public:
    float radius() const { return radius_; }
    void SetRadius(float value);
    float height() const { return height_; }
    void SetHeight(float value);
    int direction() const { return direction_; }
    /// 0 x, 1 y, 2 z; ArgumentOutOfRange otherwise.
    void SetDirection(int value);

protected:
    ShapeDesc LocalShape(const Vector3& scale) const override;

private:
    friend void RegisterPhysicsTypes();
    float radius_ = 0.5f;
    static constexpr Range RADIUS_RANGE{0, 1000000};
    float height_ = 2.0f;
    static constexpr Range HEIGHT_RANGE{0, 1000000};
    int direction_ = 1;
};

/// The convex hull of a mesh's vertices (local space). With no vertices it is a unit cube.
class MeshCollider : public Collider {
public:
    const std::vector<Vector3>& vertices() const { return vertices_; }
    /// Takes the vertices of a mesh (copy them from the mesh the object shows).
    void SetVertices(std::vector<Vector3> value);

protected:
    ShapeDesc LocalShape(const Vector3& scale) const override;

private:
    friend void RegisterPhysicsTypes();
    std::vector<Vector3> vertices_;  // none, or at least 4 in data: fewer span no volume
};

} // namespace engine
