#include "experimental/debug/DraggablePhysics2D.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/WorldPointer.h"

using namespace engine;

namespace Orvane::Helpers {

void DraggablePhysics2D::Awake() {
    // The joint tied to the world; an object with other springs (a blob's centre) keeps those.
    for (SpringJoint2D* j : gameObject().GetComponents<SpringJoint2D>())
        if (!j->connectedBody()) {
            spring = j;
            break;
        }
    if (!spring) spring = GetComponent<SpringJoint2D>();
    if (SpringJoint2D* s = spring.Get()) {
        Vector3 at = transform().position();
        s->SetConnectedAnchor(Vector2(at.x, at.y));
        // Scene data cannot switch a component off, and the spring may pull only while held.
        s->SetEnabled(false);
    }
}

void DraggablePhysics2D::OnPointerPress(const PointerEventData&) {
    if (SpringJoint2D* s = spring.Get()) s->SetEnabled(true);
}

void DraggablePhysics2D::OnPointerDrag(const PointerEventData& data) {
    SpringJoint2D* s = spring.Get();
    if (!s || !s->enabled()) return;
    // The camera looks at the plane of the 2D bodies, so the pointer is read on that plane
    // (a perspective camera at screen depth 0 would give its own position for every pointer).
    if (auto at = ScreenToWorldPlane2D(engine(), data.position)) s->SetConnectedAnchor(*at);
}

void DraggablePhysics2D::OnPointerRelease(const PointerEventData&) {
    if (SpringJoint2D* s = spring.Get()) s->SetEnabled(false);
}

} // namespace Orvane::Helpers
