#pragma once
// 2D colliders: circles and polygons in an object's local x-y plane. On an object with a
// Rigidbody2D (or below one) they are part of that body; otherwise they are static.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <vector>

namespace engine {

class Physics2DModule;
class Rigidbody2D;

/// Base of the 2D shape components. Changes made at run time take effect at once.
class Collider2D : public Component {
public:
    /// A trigger reports overlaps and pushes nothing.
    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool value);
    /// Offset of the shape in the object's local space.
    Vector2 offset() const { return offset_; }
    void SetOffset(const Vector2& value);
    /// The body this collider belongs to, or nullptr for a static collider. Valid for this call only.
    Rigidbody2D* attachedRigidbody() const;
    /// Whether the world point `point` (x, y) lies inside the collider.
    bool OverlapPoint(const Vector2& point) const;

    void OnEnable() override;
    void OnDisable() override;

protected:
    void ShapeChanged();

private:
    friend class Physics2DModule;
    friend void RegisterPhysics2DTypes();

    bool isTrigger_ = false;
    Vector2 offset_{0};

    // Bookkeeping of the 2D physics module.
    std::uint32_t shapes_ = 0;     // slot of its fixtures
    std::uint32_t ownBody_ = 0;    // slot of a static collider's own body
    Ref<Rigidbody2D> attached_;
    int listIndex_ = -1;
    bool pending_ = false;
    std::uint64_t syncedVersion_ = 0;
    int syncedLayer_ = -1;
};

/// A circle of `radius` around the offset (scaled by the larger of the object's x and y scales).
class CircleCollider2D : public Collider2D {
public:
    float radius() const { return radius_; }
    void SetRadius(float value);

private:
    friend class Physics2DModule;
    friend void RegisterPhysics2DTypes();
    float radius_ = 0.5f;
};

/// One or more closed outlines (paths) of points in local space; each may be concave. A path
/// needs 3 points or more to take part; fewer makes it hollow air.
class PolygonCollider2D : public Collider2D {
public:
    PolygonCollider2D();
    int pathCount() const { return static_cast<int>(paths_.size()); }
    /// Sets the number of paths; new ones are empty.
    void SetPathCount(int count);
    /// The points of path `index`. ArgumentOutOfRange outside 0..pathCount-1.
    const std::vector<Vector2>& GetPath(int index) const;
    /// Replaces path `index` (ArgumentOutOfRange outside 0..pathCount-1).
    void SetPath(int index, std::vector<Vector2> points);
    /// Path 0.
    const std::vector<Vector2>& points() const;
    /// Makes `points` the only path.
    void SetPoints(std::vector<Vector2> points);

private:
    friend class Physics2DModule;
    friend void RegisterPhysics2DTypes();
    std::vector<std::vector<Vector2>> paths_;
};

} // namespace engine
