/*
 * Describes the physics components to the type registry, so that data can fill their members under
 * the names given here. A member may come with a range or a check function; the checks return an
 * empty string for a good value and the error text for a bad one. Collider is registered ahead of
 * the shapes, which take over its shared fields through Inherit.
 */
#include "engine/physics/PhysicsTypes.h"

#include "engine/data/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ContactLogger.h"

namespace engine {
namespace {

// Written as v > 0 rather than a test for v <= 0, so NaN is refused as well.
std::string AboveZero(const float& v) { return v > 0 ? std::string() : "expected a number above 0"; }
std::string SizeAboveZero(const Vector3& v) {
    return v.x > 0 && v.y > 0 && v.z > 0 ? std::string() : "expected a size above 0 along each axis";
}
// One to three points are refused because they span at most a plane, while a hull with volume
// needs four.
std::string HullPoints(const std::vector<Vector3>& v) {
    return v.empty() || v.size() >= 4 ? std::string() : "expected no points (a unit cube) or at least 4";
}

} // namespace

void RegisterPhysicsTypes() {
    auto& r = TypeRegistry::Instance();
    // "constraints" fills the list of names, not the bit mask; Rigidbody::Awake folds the list
    // into bits.
    r.Register<Rigidbody>("Rigidbody")
        .Field("mass", &Rigidbody::mass_, &AboveZero)
        .Field("drag", &Rigidbody::drag_)
        .Field("angularDrag", &Rigidbody::angularDrag_)
        .Field("useGravity", &Rigidbody::useGravity_)
        .Field("isKinematic", &Rigidbody::isKinematic_)
        .Field("constraints", &Rigidbody::constraintList_);
    r.Register<Collider>("Collider").Field("isTrigger", &Collider::isTrigger_).Field("center", &Collider::center_);
    r.Register<SphereCollider>("SphereCollider").Inherit<Collider>().Field("radius", &SphereCollider::radius_, SphereCollider::RADIUS_RANGE);
    r.Register<BoxCollider>("BoxCollider").Inherit<Collider>().Field("size", &BoxCollider::size_, &SizeAboveZero);
    r.Register<CapsuleCollider>("CapsuleCollider")
        .Inherit<Collider>()
        .Field("radius", &CapsuleCollider::radius_, CapsuleCollider::RADIUS_RANGE)
        .Field("height", &CapsuleCollider::height_, CapsuleCollider::HEIGHT_RANGE)
        .Field("direction", &CapsuleCollider::direction_);
    r.Register<CylinderCollider>("CylinderCollider")
        .Inherit<Collider>()
        .Field("radius", &CylinderCollider::radius_, CylinderCollider::RADIUS_RANGE)
        .Field("height", &CylinderCollider::height_, CylinderCollider::HEIGHT_RANGE)
        .Field("direction", &CylinderCollider::direction_);
    r.Register<MeshCollider>("MeshCollider").Inherit<Collider>().Field("vertices", &MeshCollider::vertices_, &HullPoints);
    r.Register<ContactLogger>("ContactLogger").Field("label", &ContactLogger::label);
}

} // namespace engine
