#include "experimental/blob/BlobDragHandle.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/SpringJoint2D.h"
#include "experimental/blob/BlobGenerator.h"
#include "experimental/debug/DraggablePhysics2D.h"

void BlobDragHandle::Start() {
    auto* blob = GetComponent<BlobGenerator>();
    if (!blob) return;
    if (!blob->generated) blob->Generate();
    engine::Transform* center = blob->center.Get();
    if (!center) return;
    auto& spring = center->gameObject().AddComponent<engine::SpringJoint2D>();
    spring.SetDistance(0);  // pull right onto the pointer
    spring.SetFrequency(frequency);
    spring.SetDampingRatio(dampingRatio);
    // Takes this spring: the centre's other springs all have a connected body.
    center->gameObject().AddComponent<Orvane::Helpers::DraggablePhysics2D>();
}
