/*
 * Builds the shape descriptions that the physics module places in its world, and tells the module
 * when they change. A collider joins the module when enabled and leaves it when disabled; in
 * between, the setters store a value and report through ShapeChanged. ShapeIn asks the derived
 * class for a scaled shape without a place, then adds centre and rotation in the space of the
 * body.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

float MaxAbs(float a, float b) { return std::max(std::abs(a), std::abs(b)); }

void CheckAxis(int value) {
    if (value < 0 || value > 2) throw ArgumentOutOfRange("direction", "An axis is 0 (x), 1 (y) or 2 (z)");
}

} // namespace

void Collider::SetIsTrigger(bool value) {
    // Setting the same value again does not trouble the physics module.
    if (isTrigger_ == value) return;
    isTrigger_ = value;
    ShapeChanged();
}

void Collider::SetCenter(const Vector3& value) {
    center_ = value;
    ShapeChanged();
}

Rigidbody* Collider::attachedRigidbody() const {
    // Starts at the collider's own object and climbs. A body that is disabled or about to be
    // destroyed is passed over, and the search goes on above it.
    for (const Transform* t = &transform(); t; t = t->parent()) {
        Rigidbody* rb = t->gameObject().GetComponent<Rigidbody>();
        if (rb && rb->isActiveAndEnabled() && !rb->destroyRequested() && !rb->gameObject().destroyRequested())
            return rb;
    }
    return nullptr;
}

void Collider::OnEnable() { PhysicsModule::Of(engine()).AddCollider(*this); }

void Collider::OnDisable() {
    // There may be no module any more, and then there is nothing to leave.
    if (PhysicsModule* m = PhysicsModule::Current()) m->RemoveCollider(*this);
}

void Collider::ShapeChanged() {
    if (PhysicsModule* m = PhysicsModule::Current()) m->ColliderChanged(*this);
}

ShapeDesc Collider::ShapeIn(const Transform& space) const {
    const Transform& own = transform();
    Vector3 scale = own.lossyScale();
    ShapeDesc s = LocalShape(scale);
    if (&space == &own) {
        // In its own space the shape needs no rotation, only the centre scaled like the shape
        // itself.
        s.center = center_ * scale;
        return s;
    }
    // A child's collider, placed in its body's space (which has no scale of its own).
    Quaternion inverse = glm::inverse(space.rotation());
    // The centre goes to world space and then back into the body's. With an unrotated body at (10,
    // 0, 0), a centre at world (12, 1, 0) gives (2, 1, 0).
    s.center = inverse * (own.TransformPoint(center_) - space.position());
    s.rotation = glm::normalize(inverse * own.rotation());
    return s;
}

void SphereCollider::SetRadius(float value) {
    radius_ = value;
    ShapeChanged();
}

ShapeDesc SphereCollider::LocalShape(const Vector3& scale) const {
    ShapeDesc s;
    s.kind = ShapeKind::Sphere;
    // A mirrored axis has a negative scale, so absolute values are compared: radius 0.5 under
    // scale (1, -3, 2) gives 1.5.
    s.radius = std::abs(radius_) * std::max(MaxAbs(scale.x, scale.y), std::abs(scale.z));
    return s;
}

void BoxCollider::SetSize(const Vector3& value) {
    size_ = value;
    ShapeChanged();
}

ShapeDesc BoxCollider::LocalShape(const Vector3& scale) const {
    ShapeDesc s;
    s.kind = ShapeKind::Box;
    s.size = glm::abs(size_ * scale);
    return s;
}

// Capsules and cylinders keep their round section: the radius follows the larger of the two
// scales across the axis, the height the scale along it.
static ShapeDesc RoundShape(ShapeKind kind, float radius, float height, int axis, const Vector3& scale) {
    ShapeDesc s;
    s.kind = kind;
    s.axis = axis;
    // For axis 1, scale (2, 3, -4), radius 0.5 and height 2, the larger cross scale is 4, so the
    // radius becomes 2 and the height 6.
    float across = axis == 0 ? MaxAbs(scale.y, scale.z) : axis == 1 ? MaxAbs(scale.x, scale.z) : MaxAbs(scale.x, scale.y);
    s.radius = std::abs(radius) * across;
    s.height = std::abs(height * scale[axis]);
    return s;
}

void CapsuleCollider::SetRadius(float value) {
    radius_ = value;
    ShapeChanged();
}
void CapsuleCollider::SetHeight(float value) {
    height_ = value;
    ShapeChanged();
}
void CapsuleCollider::SetDirection(int value) {
    // Checked before the assignment, so a refused value leaves the collider unchanged.
    CheckAxis(value);
    direction_ = value;
    ShapeChanged();
}
ShapeDesc CapsuleCollider::LocalShape(const Vector3& scale) const {
    // RoundShape indexes the scale by axis, so the clamp keeps the index in range even for a
    // direction that did not come through SetDirection.
    return RoundShape(ShapeKind::Capsule, radius_, height_, std::clamp(direction_, 0, 2), scale);
}

void CylinderCollider::SetRadius(float value) {
    radius_ = value;
    ShapeChanged();
}
void CylinderCollider::SetHeight(float value) {
    height_ = value;
    ShapeChanged();
}
void CylinderCollider::SetDirection(int value) {
    CheckAxis(value);
    direction_ = value;
    ShapeChanged();
}
ShapeDesc CylinderCollider::LocalShape(const Vector3& scale) const {
    return RoundShape(ShapeKind::Cylinder, radius_, height_, std::clamp(direction_, 0, 2), scale);
}

void MeshCollider::SetVertices(std::vector<Vector3> value) {
    vertices_ = std::move(value);
    ShapeChanged();
}

ShapeDesc MeshCollider::LocalShape(const Vector3& scale) const {
    ShapeDesc s;
    s.kind = ShapeKind::ConvexHull;
    if (vertices_.empty()) {
        // The three low bits of i choose the sign on x, y and z, giving all eight corners: i = 5
        // is (0.5, -0.5, 0.5) before scaling.
        for (int i = 0; i < 8; ++i)
            s.points.push_back(Vector3(i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f) * scale);
        return s;
    }
    s.points.reserve(vertices_.size());
    for (const auto& v : vertices_) s.points.push_back(v * scale);
    return s;
}

GameObject* Collision::gameObject() const {
    Collider* c = collider.Get();
    return c ? &c->gameObject() : nullptr;
}

} // namespace engine
