#pragma once
// Transform: placement of an object and its place in the hierarchy. Every object has exactly one.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <cstdint>
#include <vector>

namespace engine {

/// Local position, rotation and scale relative to the parent, and the ordered children.
/// World values are computed from the parent chain on each call.
class Transform : public Component {
public:
    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(const Vector3& p) { localPosition_ = p; Touch(); }
    Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(const Quaternion& q) { localRotation_ = glm::normalize(q); Touch(); }
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(const Vector3& s) { localScale_ = s; Touch(); }
    /// Local rotation as Euler degrees (see EulerDegrees for the order).
    void SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(EulerDegrees(degrees)); }

    // A root's world values are its local ones: read in place, as every ball is several times a step.
    /// World position.
    Vector3 position() const { return parent_ ? ParentedPosition() : localPosition_; }
    void SetPosition(const Vector3& p);
    /// World rotation.
    Quaternion rotation() const { return parent_ ? ParentedRotation() : localRotation_; }
    void SetRotation(const Quaternion& q);
    /// World scale, ignoring any skew from rotated parents.
    Vector3 lossyScale() const { return parent_ ? parent_->lossyScale() * localScale_ : localScale_; }
    /// Sets world position and rotation in one write.
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);

    /// Unit vectors of the object's axes in world space.
    Vector3 forward() const { return rotation() * Vectors::forward; }
    Vector3 back() const { return -forward(); }
    Vector3 up() const { return rotation() * Vectors::up; }
    Vector3 right() const { return rotation() * Vectors::right; }
    Vector3 left() const { return -right(); }

    /// Local-to-world matrix.
    Matrix4 localToWorldMatrix() const;
    /// A point from local to world space and back.
    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    /// A direction from local to world space (rotation only) and back.
    Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(const Vector3& d) const { return glm::inverse(rotation()) * d; }

    /// Moves by `delta` in world space.
    void Translate(const Vector3& delta) { SetPosition(position() + delta); }
    /// Rotates about its own position by `degrees` about `axis` (in local space unless `world`).
    void Rotate(const Vector3& axis, float degrees, bool world = false);
    /// Rotates so forward points at `target`, up as close to `worldUp` as possible.
    void LookAt(const Vector3& target, const Vector3& worldUp = Vectors::up);

    /// The parent, or nullptr for a root. Valid for this call only.
    Transform* parent() const { return parent_; }
    /// Moves under `parent` (nullptr: to the scene root), appended after its children.
    /// With `worldPositionStays` the world placement is kept, otherwise the local one.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    /// Children in hierarchy order.
    const std::vector<Transform*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    /// Child at `index`; ArgumentOutOfRange outside 0..childCount-1.
    Transform& GetChild(int index) const;
    /// Index among the parent's children (or among the scene's roots).
    int GetSiblingIndex() const;
    /// Moves to `index` among its siblings (clamped).
    void SetSiblingIndex(int index);
    /// True when this is `other` or lies below it.
    bool IsChildOf(const Transform& other) const;
    /// First direct child with this exact name, or nullptr.
    Transform* Find(std::string_view name) const;
    /// The top of this object's hierarchy.
    Transform& root();

    /// Counts every write to this transform's local values; physics compares it to notice teleports.
    std::uint64_t version() const { return version_; }

private:
    friend class GameObject;
    friend class Scene;
    friend class Lifecycle;
    void Touch() {
        ++version_;
        if (!children_.empty()) TouchChildren();
    }
    void TouchChildren();
    Vector3 ParentedPosition() const;
    Quaternion ParentedRotation() const;

    Vector3 localPosition_{0};
    Quaternion localRotation_{1, 0, 0, 0};
    Vector3 localScale_{1};
    Transform* parent_ = nullptr;        // kept in step with children_ by the hierarchy code
    std::vector<Transform*> children_;   // owned by the scene, listed here in order
    std::uint64_t version_ = 0;
    // localToWorldMatrix at worldVersion_: every change of this transform or an ancestor moves
    // version_ on, so a renderer that did not move reuses its matrix, and a moving ball's parents theirs.
    mutable Matrix4 world_{1};
    mutable std::uint64_t worldVersion_ = ~std::uint64_t(0);
};

} // namespace engine
