/*
 * Converts between local and world placement by walking the parent chain, and edits the hierarchy.
 * Only local values are stored: setters of world values first bring them into the parent's space,
 * and readers recurse up to the root. Each placement write ends in Touch, which raises the version
 * of this transform and of everything below it, and the cached matrix compares that version to
 * know when it is stale. Hierarchy edits keep parent_ and the list of children or scene roots in
 * step.
 */
#include "engine/core/Transform.h"

#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Scene.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

void Transform::TouchChildren() {
    for (Transform* c : children_) c->Touch();
}

Vector3 Transform::ParentedPosition() const { return parent_->TransformPoint(localPosition_); }

void Transform::SetPosition(const Vector3& p) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

Quaternion Transform::ParentedRotation() const { return parent_->rotation() * localRotation_; }

void Transform::SetRotation(const Quaternion& q) {
    // World rotation is parent times local, so the local one is the parent's inverse times the
    // world one, in that order.
    SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
    localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * q : q);
    Touch();
}

Matrix4 Transform::localToWorldMatrix() const {
    // version_ starts at 0 and worldVersion_ at the largest 64-bit value, so the first call
    // computes the matrix.
    if (worldVersion_ == version_) return world_;
    // Translation × rotation × scale, built directly: the same numbers the three products give.
    Matrix4 local = glm::mat4_cast(localRotation_);
    local[0] *= localScale_.x;
    local[1] *= localScale_.y;
    local[2] *= localScale_.z;
    local[3] = glm::vec4(localPosition_, 1);
    world_ = parent_ ? parent_->localToWorldMatrix() * local : local;
    worldVersion_ = version_;
    return world_;
}

Vector3 Transform::TransformPoint(const Vector3& p) const {
    // Scale, then rotate, then move: with scale 2, no rotation and position (5, 0, 0), the point
    // (1, 0, 0) becomes (7, 0, 0).
    Vector3 local = localRotation_ * (localScale_ * p) + localPosition_;
    return parent_ ? parent_->TransformPoint(local) : local;
}

Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    Vector3 inParent = parent_ ? parent_->InverseTransformPoint(p) : p;
    Vector3 unrotated = glm::inverse(localRotation_) * (inParent - localPosition_);
    // An axis scaled to zero cannot be undone; it yields 0 instead of an infinity or NaN.
    auto safeDiv = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
    return {safeDiv(unrotated.x, localScale_.x), safeDiv(unrotated.y, localScale_.y), safeDiv(unrotated.z, localScale_.z)};
}

void Transform::Rotate(const Vector3& axis, float degrees, bool world) {
    Quaternion delta = AngleAxis(degrees, axis);
    if (world) SetRotation(delta * rotation());
    else SetLocalRotation(localRotation_ * delta);
}

void Transform::LookAt(const Vector3& target, const Vector3& worldUp) {
    Vector3 dir = target - position();
    if (Normalized(dir) == Vector3(0)) return;
    SetRotation(LookRotation(dir, worldUp));
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // IsChildOf counts the object itself, so this also refuses parenting to itself; both checks
    // throw before anything has changed.
    if (newParent && newParent->IsChildOf(*this))
        throw InvalidOperation("cannot parent '" + gameObject().name() + "' under its own descendant");
    Scene& targetScene = newParent ? newParent->gameObject().scene() : gameObject().scene();
    if (&targetScene != &gameObject().scene())
        throw InvalidOperation("cannot parent '" + gameObject().name() + "' under an object of another scene");
    // World values depend on the old parent chain, so they are read before the object leaves it.
    Vector3 p = position();
    Quaternion r = rotation();
    Vector3 s = lossyScale();
    Lifecycle::Detach(*this);
    parent_ = newParent;
    (newParent ? newParent->children_ : gameObject().scene_->roots_).push_back(this);
    if (worldPositionStays) {
        localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
        localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * r : r);
        // World scale 6 under a parent of scale 3 gives local scale 2.
        Vector3 ps = parent_ ? parent_->lossyScale() : Vector3(1);
        auto safeDiv = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
        localScale_ = {safeDiv(s.x, ps.x), safeDiv(s.y, ps.y), safeDiv(s.z, ps.z)};
    }
    Touch();
    if (Lifecycle::IsLive(gameObject())) Lifecycle::RefreshActive(gameObject());
    engine().MarkHooksDirty();
}

Transform& Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) throw ArgumentOutOfRange("index");
    return *children_[static_cast<std::size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : gameObject().scene_->roots_;
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void Transform::SetSiblingIndex(int index) {
    auto& list = parent_ ? parent_->children_ : gameObject().scene_->roots_;
    auto it = std::find(list.begin(), list.end(), this);
    if (it == list.end()) return;
    list.erase(it);
    // Clamped after the removal: of 4 siblings 3 remain, so index 9 becomes 3 and the object goes
    // last.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
    engine().MarkHooksDirty();
}

bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

Transform* Transform::Find(std::string_view name) const {
    for (Transform* c : children_)
        if (c->gameObject().name() == name) return c;
    return nullptr;
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

} // namespace engine
