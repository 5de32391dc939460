#include "engine/physics/PhysicsTypes.h"

#include "engine/data/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ContactLogger.h"

namespace engine {

void RegisterPhysicsTypes() {
    auto& r = TypeRegistry::Instance();
    r.Register<Rigidbody>("Rigidbody")
        .Field("mass", &Rigidbody::mass_)
        .Field("drag", &Rigidbody::drag_)
        .Field("angularDrag", &Rigidbody::angularDrag_)
        .Field("useGravity", &Rigidbody::useGravity_)
        .Field("isKinematic", &Rigidbody::isKinematic_)
        .Field("constraints", &Rigidbody::constraintList_);
    r.Register<Collider>("Collider").Field("isTrigger", &Collider::isTrigger_).Field("center", &Collider::center_);
    r.Register<SphereCollider>("SphereCollider").Inherit<Collider>().Field("radius", &SphereCollider::radius_);
    r.Register<BoxCollider>("BoxCollider").Inherit<Collider>().Field("size", &BoxCollider::size_);
    r.Register<CapsuleCollider>("CapsuleCollider")
        .Inherit<Collider>()
        .Field("radius", &CapsuleCollider::radius_)
        .Field("height", &CapsuleCollider::height_)
        .Field("direction", &CapsuleCollider::direction_);
    r.Register<CylinderCollider>("CylinderCollider")
        .Inherit<Collider>()
        .Field("radius", &CylinderCollider::radius_)
        .Field("height", &CylinderCollider::height_)
        .Field("direction", &CylinderCollider::direction_);
    r.Register<MeshCollider>("MeshCollider").Inherit<Collider>().Field("vertices", &MeshCollider::vertices_);
    r.Register<ContactLogger>("ContactLogger").Field("label", &ContactLogger::label);
}

} // namespace engine
