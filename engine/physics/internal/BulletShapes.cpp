// Bullet shapes from plain shape descriptions, and the compound a body is made of.
#include "engine/physics/internal/BulletWorld.h"

#include "engine/core/Errors.h"

#include <BulletCollision/CollisionShapes/btConvexHullShape.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

// Bullet grows a hull by its margin; a small one keeps a mesh collider close to the mesh.
constexpr float HULL_MARGIN = 0.01f;
constexpr float MIN_SIZE = 1e-4f;

float Positive(float v) { return std::max(std::abs(v), MIN_SIZE); }

} // namespace

std::unique_ptr<btCollisionShape> MakeShape(const ShapeDesc& d) {
    switch (d.kind) {
    case ShapeKind::Sphere: return std::make_unique<btSphereShape>(Positive(d.radius));
    case ShapeKind::Box: {
        Vector3 half(Positive(d.size.x) * 0.5f, Positive(d.size.y) * 0.5f, Positive(d.size.z) * 0.5f);
        return std::make_unique<btBoxShape>(ToBt(half));
    }
    case ShapeKind::Capsule: {
        float r = Positive(d.radius);
        // The description measures end to end; Bullet measures the straight part between the caps.
        float straight = std::max(0.0f, std::abs(d.height) - 2 * r);
        if (d.axis == 0) return std::make_unique<btCapsuleShapeX>(r, straight);
        if (d.axis == 2) return std::make_unique<btCapsuleShapeZ>(r, straight);
        return std::make_unique<btCapsuleShape>(r, straight);
    }
    case ShapeKind::Cylinder: {
        float r = Positive(d.radius), h = Positive(d.height) * 0.5f;
        if (d.axis == 0) return std::make_unique<btCylinderShapeX>(btVector3(h, r, r));
        if (d.axis == 2) return std::make_unique<btCylinderShapeZ>(btVector3(r, r, h));
        return std::make_unique<btCylinderShape>(btVector3(r, h, r));
    }
    case ShapeKind::ConvexHull: {
        if (d.points.empty()) throw ArgumentOutOfRange("points", "A convex hull needs at least one point");
        auto hull = std::make_unique<btConvexHullShape>();
        for (const auto& p : d.points) hull->addPoint(ToBt(p), false);
        hull->recalcLocalAabb();
        // A mesh gives every vertex; keep only those on the hull.
        hull->optimizeConvexHull();
        hull->setMargin(HULL_MARGIN);
        return hull;
    }
    }
    throw ArgumentOutOfRange("kind");
}

float ShapeVolume(const ShapeDesc& d) {
    constexpr float pi = std::numbers::pi_v<float>;
    float r = std::abs(d.radius);
    switch (d.kind) {
    case ShapeKind::Sphere: return 4.0f / 3.0f * pi * r * r * r;
    case ShapeKind::Box: return std::abs(d.size.x * d.size.y * d.size.z);
    case ShapeKind::Capsule: {
        float straight = std::max(0.0f, std::abs(d.height) - 2 * r);
        return pi * r * r * straight + 4.0f / 3.0f * pi * r * r * r;
    }
    case ShapeKind::Cylinder: return pi * r * r * std::abs(d.height);
    case ShapeKind::ConvexHull: {
        // The bounding box is close enough to weigh one part against another.
        if (d.points.empty()) return 0;
        Vector3 lo = d.points[0], hi = d.points[0];
        for (const auto& p : d.points) {
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
        Vector3 e = hi - lo;
        return e.x * e.y * e.z;
    }
    }
    return 0;
}

std::uint32_t PhysicsWorld::Impl::PartOfChild(const BodyRecord& b, int childIndex) const {
    if (childIndex < 0 || childIndex >= static_cast<int>(b.parts.size())) return b.parts[0];
    return b.parts[static_cast<std::size_t>(childIndex)];
}

void PhysicsWorld::Impl::Rebuild(std::uint32_t slot) {
    BodyRecord& b = bodies[slot];
    btTransform pose = ObjectPose(b);
    bool wasInWorld = b.inWorld;
    // Bullet keeps per-pair algorithms that depend on the shape: take the body out while it changes.
    if (wasInWorld) RemoveFromWorld(b);

    b.compound.reset();
    b.com.setZero();
    btCollisionShape* root = &emptyShape;
    if (b.parts.size() == 1 && parts[b.parts[0]].desc.center == Vector3(0) &&
        parts[b.parts[0]].desc.rotation == Quaternion(1, 0, 0, 0)) {
        root = parts[b.parts[0]].shape.get();
    } else if (!b.parts.empty()) {
        // Moving bodies turn about their centre of mass: the volume-weighted centre of their parts.
        if (b.kind != BodyKind::Static) {
            float total = 0;
            Vector3 sum(0);
            for (auto p : b.parts) {
                float v = ShapeVolume(parts[p].desc);
                total += v;
                sum += parts[p].desc.center * v;
            }
            if (total > 0) b.com = ToBt(sum / total);
        }
        b.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.parts.size()));
        for (auto p : b.parts) {
            const ShapeDesc& d = parts[p].desc;
            btTransform local(ToBt(glm::normalize(d.rotation)), ToBt(d.center) - b.com);
            b.compound->addChildShape(local, parts[p].shape.get());
        }
        root = b.compound.get();
    }
    b.object->setCollisionShape(root);
    UpdateMass(b);
    SetBodyTransform(b, pose);
    if (wasInWorld) AddToWorld(b);
}

} // namespace engine
