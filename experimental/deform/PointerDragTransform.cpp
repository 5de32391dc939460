/*
 * A press stores the gap between object and pointer, and each drag adds it back, so the object
 * does not jump to the pointer.
 */
#include "experimental/deform/PointerDragTransform.h"

#include "engine/core/Transform.h"
#include "engine/ui/WorldPointer.h"

using namespace engine;

void PointerDragTransform::OnPointerPress(const PointerEventData& data) {
    Vector3 p = transform().position();
    auto at = ScreenToWorldPlane2D(engine(), data.position);
    // Without a point on the plane the gap is zero, and a later drag centres the object on the
    // pointer.
    grab_ = at ? Vector2(p.x, p.y) - *at : Vector2(0, 0);
}

void PointerDragTransform::OnPointerDrag(const PointerEventData& data) {
    auto at = ScreenToWorldPlane2D(engine(), data.position);
    if (!at) return;
    Vector3 p = transform().position();
    transform().SetPosition(Vector3(at->x + grab_.x, at->y + grab_.y, p.z));
}
