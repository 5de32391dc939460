/*
 * Binds text names to the serializable fields of the 2D components through member pointers, which
 * the friend declarations in the component classes allow for their private fields.
 */
#include "engine/physics2d/Physics2DTypes.h"

#include "engine/data/TypeRegistry.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/SpringJoint2D.h"

namespace engine {

void RegisterPhysics2DTypes() {
    auto& r = TypeRegistry::Instance();
    // The module's own bookkeeping, such as slot_ and pending_, is left out because it describes
    // the running world and means nothing in stored data.
    r.Register<Rigidbody2D>("Rigidbody2D")
        .Field("bodyType", &Rigidbody2D::bodyType_)
        .Field("mass", &Rigidbody2D::mass_)
        .Field("gravityScale", &Rigidbody2D::gravityScale_)
        .Field("drag", &Rigidbody2D::drag_)
        .Field("angularDrag", &Rigidbody2D::angularDrag_)
        .Field("sharedMaterial", &Rigidbody2D::sharedMaterial_);
    // The shared collider fields are bound once here; the circle and polygon entries take them
    // over with Inherit and add only their own shape.
    r.Register<Collider2D>("Collider2D").Field("isTrigger", &Collider2D::isTrigger_).Field("offset", &Collider2D::offset_);
    r.Register<CircleCollider2D>("CircleCollider2D").Inherit<Collider2D>().Field("radius", &CircleCollider2D::radius_);
    r.Register<PolygonCollider2D>("PolygonCollider2D").Inherit<Collider2D>().Field("paths", &PolygonCollider2D::paths_);
    r.Register<SpringJoint2D>("SpringJoint2D")
        .Requires<Rigidbody2D>()
        .Field("connectedBody", &SpringJoint2D::connectedBody_)
        .Field("anchor", &SpringJoint2D::anchor_)
        .Field("connectedAnchor", &SpringJoint2D::connectedAnchor_)
        .Field("distance", &SpringJoint2D::distance_)
        .Field("autoConfigureDistance", &SpringJoint2D::autoConfigureDistance_)
        .Field("dampingRatio", &SpringJoint2D::dampingRatio_)
        .Field("frequency", &SpringJoint2D::frequency_);
}

} // namespace engine
