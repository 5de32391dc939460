// Ray and sphere queries with a layer mask.
#include "engine/physics/internal/BulletWorld.h"

#include <glm/geometric.hpp>

namespace engine {
namespace {

// Answers ray and sphere queries by bringing the Bullet world up to date, running Bullet's own
// test with a callback, and turning the objects it reports into part handles. Both queries flush
// changed bodies, then wake neighbours, then refresh stale bounds, so the test meets bodies where
// they now are. Admits filters candidates for both callbacks by layer mask and trigger setting
// before their shapes are tested. The ray keeps the nearest hit, while the sphere appends each
// touched part once per call.
bool Admits(const btBroadphaseProxy* proxy, std::uint32_t layerMask, bool hitTriggers) {
    // The group is the layer's bit; bodies without parts have none and are never hit.
    if (!(static_cast<std::uint32_t>(proxy->m_collisionFilterGroup) & layerMask)) return false;
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return hitTriggers || o->hasContactResponse();
}

struct RayCallback : btCollisionWorld::ClosestRayResultCallback {
    RayCallback(const btVector3& from, const btVector3& to, std::uint32_t mask, bool triggers)
        : ClosestRayResultCallback(from, to), layerMask(mask), hitTriggers(triggers) {}
    std::uint32_t layerMask;
    bool hitTriggers;
    int child = -1;

    bool needsCollision(btBroadphaseProxy* proxy) const override { return Admits(proxy, layerMask, hitTriggers); }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        // Bullet only calls this for a hit nearer than the last; a compound names its child.
        child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
    }
};

struct OverlapCallback : btCollisionWorld::ContactResultCallback {
    const PhysicsWorld::Impl* world = nullptr;
    const btCollisionObject* query = nullptr;
    std::vector<PartId>* out = nullptr;
    // Size of out when the query began; entries before it belong to the caller and are not checked
    // for duplicates.
    std::size_t start = 0;
    std::uint32_t layerMask = 0;
    bool hitTriggers = false;

    bool needsCollision(btBroadphaseProxy* proxy) const override { return Admits(proxy, layerMask, hitTriggers); }
    btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        // Bullet may pass the query sphere on either side, so the child index must come from the
        // side that is not the query.
        bool firstIsQuery = w0->getCollisionObject() == query;
        const btCollisionObject* other = firstIsQuery ? w1->getCollisionObject() : w0->getCollisionObject();
        int child = firstIsQuery ? index1 : index0;
        const BodyRecord& b = world->bodies[static_cast<std::uint32_t>(other->getUserIndex())];
        if (b.parts.empty()) return 0;
        std::uint32_t slot = b.parts.size() > 1 ? world->PartOfChild(b, child) : b.parts[0];
        PartId id{slot, world->parts[slot].serial};
        // One part can yield several contact points; only the first adds it.
        for (std::size_t i = start; i < out->size(); ++i)
            if ((*out)[i] == id) return 0;
        out->push_back(id);
        return 0;
    }
};

} // namespace

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, std::uint32_t layerMask,
                           WorldRayHit& hit, bool hitTriggers) {
    Impl& w = *impl_;
    Vector3 dir = Normalized(direction);
    // Written as a negated comparison so that a NaN distance is refused too.
    if (dir == Vector3(0) || !(maxDistance > 0)) return false;
    // Flush comes first because rebuilding or refiltering a body queues the boxes that WakePending
    // then works through.
    w.Flush();
    w.WakePending();
    // The ray test finds candidates by their broadphase bounds, so a body moved since the last
    // refresh could be missed.
    if (w.aabbsStale) {
        w.world.updateAabbs();
        w.aabbsStale = false;
    }
    // Bullet wants an end point; keep it finite for an unbounded ray.
    float length = std::min(maxDistance, 1e6f);
    btVector3 from = ToBt(origin), to = ToBt(origin + dir * length);
    RayCallback cb(from, to, layerMask, hitTriggers);
    w.world.rayTest(from, to, cb);
    if (!cb.hasHit()) return false;
    const BodyRecord& b = w.bodies[static_cast<std::uint32_t>(cb.m_collisionObject->getUserIndex())];
    // A part used directly as the body's shape has no child index, so a lone part is taken without
    // looking at it.
    std::uint32_t slot = b.parts.size() > 1 ? w.PartOfChild(b, cb.child) : b.parts[0];
    hit.part = {slot, w.parts[slot].serial};
    hit.user = w.parts[slot].user;
    hit.point = FromBt(cb.m_hitPointWorld);
    hit.normal = Normalized(FromBt(cb.m_hitNormalWorld));
    // The fraction is of the capped length, not of maxDistance: 0.00002 of an unbounded ray's 1e6
    // is 20 units.
    hit.distance = cb.m_closestHitFraction * length;
    return true;
}

std::size_t PhysicsWorld::OverlapSphere(const Vector3& center, float radius, std::uint32_t layerMask,
                                        std::vector<PartId>& out, bool hitTriggers) {
    Impl& w = *impl_;
    if (!(radius > 0)) return 0;
    w.Flush();
    w.WakePending();
    if (w.aabbsStale) {
        w.world.updateAabbs();
        w.aabbsStale = false;
    }
    // The one query sphere is resized and moved for each call, so overlap queries on a world must
    // not run at the same time.
    w.querySphere->setUnscaledRadius(radius);
    w.queryObject->setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
    OverlapCallback cb;
    cb.world = &w;
    cb.query = w.queryObject.get();
    cb.out = &out;
    cb.start = out.size();
    cb.layerMask = layerMask;
    cb.hitTriggers = hitTriggers;
    w.world.contactTest(w.queryObject.get(), cb);
    return out.size() - cb.start;
}

} // namespace engine
