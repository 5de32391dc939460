#include "engine/physics/internal/SwarmBroadphase.h"

#include <LinearMath/btAabbUtil2.h>

namespace engine {
namespace {

// The tree's proxies have stages 0..STAGECOUNT; this one marks a proxy of the list.
constexpr int SWARM_STAGE = -1;

} // namespace

/// A swarm solid: a Dbvt proxy whose leaf is a node of its own, in no tree. The tree's pair
/// cleanup reads the leaf's volume of every pair it checks, so the leaf is kept up to date.
struct SwarmBroadphase::SwarmProxy : btDbvtProxy {
    SwarmProxy(const btVector3& lo, const btVector3& hi, void* user, int group, int mask)
        : btDbvtProxy(lo, hi, user, group, mask) {
        node.volume = btDbvtVolume::FromMM(lo, hi);
        node.parent = nullptr;
        node.childs[0] = node.childs[1] = nullptr;
        node.data = static_cast<btBroadphaseProxy*>(this);
        leaf = &node;
        stage = SWARM_STAGE;
    }
    btDbvtNode node;
    std::size_t index = 0;  ///< place in swarm_
};

SwarmBroadphase::SwarmBroadphase() = default;

SwarmBroadphase::~SwarmBroadphase() {
    for (SwarmProxy* p : swarm_) delete p;
}

SwarmBroadphase::SwarmProxy* SwarmBroadphase::AsSwarm(btBroadphaseProxy* proxy) {
    auto* dbvt = static_cast<btDbvtProxy*>(proxy);
    return dbvt->stage == SWARM_STAGE ? static_cast<SwarmProxy*>(dbvt) : nullptr;
}

btBroadphaseProxy* SwarmBroadphase::createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType,
                                                void* userPtr, int group, int mask, btDispatcher* dispatcher) {
    const auto* object = static_cast<const btCollisionObject*>(userPtr);
    // A solid of the group that pairs with none of its own: everything else goes in the tree.
    if (swarmGroup_ == 0 || group != swarmGroup_ || (mask & swarmGroup_) || !object->hasContactResponse())
        return tree_.createProxy(aabbMin, aabbMax, shapeType, userPtr, group, mask, dispatcher);
    auto* p = new SwarmProxy(aabbMin, aabbMax, userPtr, group, mask);
    // Ids from the tree's own counter: the pair cache orders each pair's proxies by them.
    p->m_uniqueId = ++tree_.m_gid;
    p->index = swarm_.size();
    swarm_.push_back(p);
    return p;
}

void SwarmBroadphase::destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
    SwarmProxy* p = AsSwarm(proxy);
    if (!p) {
        tree_.destroyProxy(proxy, dispatcher);
        return;
    }
    getOverlappingPairCache()->removeOverlappingPairsContainingProxy(p, dispatcher);
    swarm_[p->index] = swarm_.back();
    swarm_[p->index]->index = p->index;
    swarm_.pop_back();
    delete p;
}

void SwarmBroadphase::setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                              btDispatcher* dispatcher) {
    SwarmProxy* p = AsSwarm(proxy);
    if (!p) {
        tree_.setAabb(proxy, aabbMin, aabbMax, dispatcher);
        return;
    }
    // Pairs wait for the step's calculateOverlappingPairs, which looks at every swarm proxy anyway.
    p->m_aabbMin = aabbMin;
    p->m_aabbMax = aabbMax;
    p->node.volume = btDbvtVolume::FromMM(aabbMin, aabbMax);
}

void SwarmBroadphase::getAabb(btBroadphaseProxy* proxy, btVector3& aabbMin, btVector3& aabbMax) const {
    if (SwarmProxy* p = AsSwarm(proxy)) {
        aabbMin = p->m_aabbMin;
        aabbMax = p->m_aabbMax;
        return;
    }
    tree_.getAabb(proxy, aabbMin, aabbMax);
}

void SwarmBroadphase::rayTest(const btVector3& rayFrom, const btVector3& rayTo, btBroadphaseRayCallback& callback,
                              const btVector3& aabbMin, const btVector3& aabbMax) {
    tree_.rayTest(rayFrom, rayTo, callback, aabbMin, aabbMax);
    // The tree's test: the ray against each box grown by the swept box, up to the nearest hit so far.
    for (SwarmProxy* p : swarm_) {
        btVector3 bounds[2] = {p->m_aabbMin - aabbMax, p->m_aabbMax - aabbMin};
        btScalar lambda = 0;
        if (btRayAabb2(rayFrom, callback.m_rayDirectionInverse, callback.m_signs, bounds, lambda, 0,
                       callback.m_lambda_max))
            callback.process(p);
    }
}

void SwarmBroadphase::aabbTest(const btVector3& aabbMin, const btVector3& aabbMax, btBroadphaseAabbCallback& callback) {
    tree_.aabbTest(aabbMin, aabbMax, callback);
    for (SwarmProxy* p : swarm_)
        if (TestAabbAgainstAabb2(aabbMin, aabbMax, p->m_aabbMin, p->m_aabbMax)) callback.process(p);
}

void SwarmBroadphase::calculateOverlappingPairs(btDispatcher* dispatcher) {
    tree_.calculateOverlappingPairs(dispatcher);
    if (swarm_.empty()) return;
    btOverlappingPairCache* cache = getOverlappingPairCache();

    // Pairs of a swarm proxy whose boxes came apart go, as the tree's cleanup would remove them.
    btBroadphasePairArray& pairs = cache->getOverlappingPairArray();
    for (int i = 0; i < pairs.size();) {
        auto* a = static_cast<btDbvtProxy*>(pairs[i].m_pProxy0);
        auto* b = static_cast<btDbvtProxy*>(pairs[i].m_pProxy1);
        if ((a->stage == SWARM_STAGE || b->stage == SWARM_STAGE) && !Intersect(a->leaf->volume, b->leaf->volume)) {
            // The cache moves its last pair into this place.
            cache->removeOverlappingPair(a, b, dispatcher);
            continue;
        }
        ++i;
    }

    // Each swarm proxy against both of the tree's sets (moving and resting proxies); the cache
    // keeps a pair it already holds and filters new ones by layer.
    struct Finder : btDbvt::ICollide {
        using btDbvt::ICollide::Process;
        btOverlappingPairCache* cache;
        btBroadphaseProxy* self;
        void Process(const btDbvtNode* leaf) { cache->addOverlappingPair(self, static_cast<btBroadphaseProxy*>(leaf->data)); }
    } finder;
    finder.cache = cache;
    for (SwarmProxy* p : swarm_) {
        finder.self = p;
        for (const btDbvt& set : tree_.m_sets)
            if (set.m_root) set.collideTVNoStackAlloc(set.m_root, p->node.volume, stack_, finder);
    }
}

void SwarmBroadphase::getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const {
    tree_.getBroadphaseAabb(aabbMin, aabbMax);
    for (const SwarmProxy* p : swarm_) {
        aabbMin.setMin(p->m_aabbMin);
        aabbMax.setMax(p->m_aabbMax);
    }
}

} // namespace engine
