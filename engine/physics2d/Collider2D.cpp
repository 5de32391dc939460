/*
 * Stores collider settings and hands them to the 2D physics module, which builds the Box2D
 * fixtures. Each setter saves its value and then calls ShapeChanged, so a collider the module
 * holds is rebuilt at once and a disabled one just keeps the value. OnEnable creates the module if
 * needed, while the other calls do nothing without one.
 */
#include "engine/physics2d/Collider2D.h"

#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/Physics2DModule.h"
#include "engine/physics2d/Rigidbody2D.h"

namespace engine {

void Collider2D::SetIsTrigger(bool value) {
    isTrigger_ = value;
    ShapeChanged();
}

void Collider2D::SetOffset(const Vector2& value) {
    offset_ = value;
    ShapeChanged();
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    for (const Transform* t = &transform(); t; t = t->parent()) {
        auto* rb = t->gameObject().GetComponent<Rigidbody2D>();
        // A disabled or dying body is passed over, so the collider goes to the next body up the
        // hierarchy, or becomes static.
        if (rb && rb->isActiveAndEnabled() && !rb->destroyRequested() && !rb->gameObject().destroyRequested())
            return rb;
    }
    return nullptr;
}

bool Collider2D::OverlapPoint(const Vector2& point) const {
    Physics2DModule* m = Physics2DModule::Current();
    return m && m->Contains(*this, point);
}

void Collider2D::OnEnable() { Physics2DModule::Of(engine()).AddCollider(*this); }

void Collider2D::OnDisable() {
    if (auto* m = Physics2DModule::Current()) m->RemoveCollider(*this);
}

void Collider2D::ShapeChanged() {
    if (auto* m = Physics2DModule::Current()) m->ColliderChanged(*this);
}

void CircleCollider2D::SetRadius(float value) {
    radius_ = value;
    ShapeChanged();
}

// One path, a unit square centred on the offset with its corners listed counterclockwise.
PolygonCollider2D::PolygonCollider2D() : paths_{{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}} {}

void PolygonCollider2D::SetPathCount(int count) {
    if (count < 0) throw ArgumentOutOfRange("count", "A path count cannot be negative");
    paths_.resize(static_cast<std::size_t>(count));
    ShapeChanged();
}

const std::vector<Vector2>& PolygonCollider2D::GetPath(int index) const {
    if (index < 0 || index >= pathCount()) throw ArgumentOutOfRange("index", "No such path");
    return paths_[static_cast<std::size_t>(index)];
}

void PolygonCollider2D::SetPath(int index, std::vector<Vector2> points) {
    if (index < 0 || index >= pathCount()) throw ArgumentOutOfRange("index", "No such path");
    paths_[static_cast<std::size_t>(index)] = std::move(points);
    ShapeChanged();
}

const std::vector<Vector2>& PolygonCollider2D::points() const {
    // Static, so that the returned reference stays valid when there is no path.
    static const std::vector<Vector2> none;
    return paths_.empty() ? none : paths_[0];
}

void PolygonCollider2D::SetPoints(std::vector<Vector2> points) {
    // Leaves exactly one path, even when there were none or several before.
    paths_.assign(1, std::move(points));
    ShapeChanged();
}

} // namespace engine
