/*
 * Answers game code's questions by passing them to the world of the current engine's physics
 * module and turning the part ids that come back into colliders. The static entry points get the
 * module through one helper, which first places the bodies and colliders still waiting.
 */
#include "engine/physics/Physics.h"

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>

namespace engine {
namespace {

// Flush only adds what is waiting. A transform moved since the last fixed step is copied over in
// the next one, so queries in between use the old pose.
PhysicsModule& Module() {
    PhysicsModule& m = PhysicsModule::Of(Engine::Current());
    m.Flush();
    return m;
}

} // namespace

Rigidbody* RaycastHit::rigidbody() const {
    Collider* c = collider.Get();
    return c ? c->attachedRigidbody() : nullptr;
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      std::uint32_t layerMask, bool hitTriggers) {
    PhysicsModule& m = Module();
    WorldRayHit h;
    if (!m.world().Raycast(origin, direction, maxDistance, layerMask, h, hitTriggers)) return false;
    hit.collider = m.ColliderOf(h.part);
    hit.point = h.point;
    hit.normal = h.normal;
    hit.distance = h.distance;
    // A part with no collider behind it counts as a miss, although the other fields of `hit` are
    // written by then.
    return static_cast<bool>(hit.collider);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, std::uint32_t layerMask,
                      bool hitTriggers) {
    RaycastHit hit;
    return Raycast(origin, direction, hit, maxDistance, layerMask, hitTriggers);
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius, std::uint32_t layerMask,
                                              bool hitTriggers) {
    PhysicsModule& m = Module();
    std::vector<PartId> parts;
    m.world().OverlapSphere(center, radius, layerMask, parts, hitTriggers);
    std::vector<Collider*> out;
    for (PartId p : parts)
        if (Collider* c = m.ColliderOf(p)) out.push_back(c);
    return out;
}

Vector3 Physics::gravity() { return Module().world().Settings().gravity; }

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    PhysicsModule& m = Module();
    // The change is made on a copy, so a bad layer throws before the world is touched.
    CollisionLayers layers = m.world().Layers();
    layers.SetCollides(layerA, layerB, !ignore);
    m.world().SetLayers(layers);
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) { return !Module().layers().Collides(layerA, layerB); }

} // namespace engine
