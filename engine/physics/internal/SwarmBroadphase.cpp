#include "engine/physics/internal/SwarmBroadphase.h"

#include <LinearMath/btAabbUtil2.h>

#include <algorithm>
#include <bit>
#include <cmath>

namespace engine {
namespace {

// The tree's proxies have stages 0..STAGECOUNT; this one marks a proxy of the list.
constexpr int SWARM_STAGE = -1;

// A query spanning more cells than this walks the list instead.
constexpr std::int64_t MAX_QUERY_CELLS = 512;

// A coordinate's cell; one far out (or not a number) shares the outermost cell.
std::int64_t CellOf(btScalar v, btScalar inverse) {
    btScalar c = v * inverse;
    if (!(c > -1e9f)) c = -1e9f;
    if (c > 1e9f) c = 1e9f;
    return static_cast<std::int64_t>(std::floor(c));
}

std::uint32_t Bucket(std::int64_t x, std::int64_t y, std::int64_t z, std::uint32_t mask) {
    std::uint64_t h = static_cast<std::uint64_t>(x) * 0x9E3779B97F4A7C15ull ^
                      static_cast<std::uint64_t>(y) * 0xC2B2AE3D27D4EB4Full ^
                      static_cast<std::uint64_t>(z) * 0x165667B19E3779F9ull;
    return static_cast<std::uint32_t>((h ^ (h >> 29)) & mask);
}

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
    std::size_t index = 0;       ///< place in swarm_
    std::uint32_t gridPlace = 0;  ///< place in bucketItems_ (while the grid is fresh)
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
    gridStale_ = true;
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
    // The grid stays good without it: bodies taken out one by one do not rebuild it each time.
    if (!gridStale_) bucketItems_[p->gridPlace] = nullptr;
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
    gridStale_ = true;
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

void SwarmBroadphase::BuildGrid() {
    gridStale_ = false;
    cell_ = 0;
    for (const SwarmProxy* p : swarm_) {
        btVector3 size = p->m_aabbMax - p->m_aabbMin;
        cell_ = std::max({cell_, size.x(), size.y(), size.z()});
    }
    if (!(cell_ > 0) || !std::isfinite(cell_)) {
        cell_ = 0;
        return;
    }
    cellInverse_ = 1 / cell_;
    const auto count = static_cast<std::uint32_t>(swarm_.size());
    gridMask_ = (1u << std::max(4, static_cast<int>(std::bit_width(count * 2)))) - 1;
    // A counting sort of the proxies by bucket: counts, their running sums, then the places.
    bucketStart_.assign(std::size_t(gridMask_) + 2, 0);
    buckets_.resize(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        btVector3 c = (swarm_[i]->m_aabbMin + swarm_[i]->m_aabbMax) * btScalar(0.5);
        buckets_[i] = Bucket(CellOf(c.x(), cellInverse_), CellOf(c.y(), cellInverse_), CellOf(c.z(), cellInverse_),
                             gridMask_);
        ++bucketStart_[buckets_[i] + 1];
    }
    for (std::size_t b = 1; b < bucketStart_.size(); ++b) bucketStart_[b] += bucketStart_[b - 1];
    bucketItems_.resize(count);
    // Filled from each bucket's end down to its start, which is where the counts leave each start.
    for (std::uint32_t i = count; i-- > 0;) {
        std::uint32_t at = --bucketStart_[buckets_[i] + 1];
        bucketItems_[at] = swarm_[i];
        swarm_[i]->gridPlace = at;
    }
    // Each bucket's end had been moved down to its own start: shift the table back by one.
    for (std::size_t b = 0; b + 1 < bucketStart_.size(); ++b) bucketStart_[b] = bucketStart_[b + 1];
    bucketStart_.back() = count;
}

bool SwarmBroadphase::GridQuery(const btVector3& aabbMin, const btVector3& aabbMax) {
    if (gridStale_) BuildGrid();
    if (cell_ <= 0) return false;
    // A box that meets the query has its centre within half a cell of it.
    btScalar half = cell_ * btScalar(0.5);
    std::int64_t lo[3], hi[3], cells = 1;
    for (int a = 0; a < 3; ++a) {
        lo[a] = CellOf(aabbMin[a] - half, cellInverse_);
        hi[a] = CellOf(aabbMax[a] + half, cellInverse_);
        cells *= hi[a] - lo[a] + 1;
        if (cells > MAX_QUERY_CELLS) return false;
    }
    // Cells sharing a bucket are looked at once, so no proxy is found twice.
    buckets_.clear();
    for (std::int64_t x = lo[0]; x <= hi[0]; ++x)
        for (std::int64_t y = lo[1]; y <= hi[1]; ++y)
            for (std::int64_t z = lo[2]; z <= hi[2]; ++z) buckets_.push_back(Bucket(x, y, z, gridMask_));
    std::sort(buckets_.begin(), buckets_.end());
    buckets_.erase(std::unique(buckets_.begin(), buckets_.end()), buckets_.end());
    hits_.clear();
    for (std::uint32_t b : buckets_)
        for (std::uint32_t k = bucketStart_[b]; k < bucketStart_[b + 1]; ++k) {
            SwarmProxy* p = bucketItems_[k];
            if (p && TestAabbAgainstAabb2(aabbMin, aabbMax, p->m_aabbMin, p->m_aabbMax)) hits_.push_back(p);
        }
    // The order a walk over the list gives.
    std::sort(hits_.begin(), hits_.end(), [](const SwarmProxy* x, const SwarmProxy* y) { return x->index < y->index; });
    return true;
}

void SwarmBroadphase::aabbTest(const btVector3& aabbMin, const btVector3& aabbMax, btBroadphaseAabbCallback& callback) {
    tree_.aabbTest(aabbMin, aabbMax, callback);
    if (swarm_.empty()) return;
    if (!GridQuery(aabbMin, aabbMax)) {
        for (SwarmProxy* p : swarm_)
            if (TestAabbAgainstAabb2(aabbMin, aabbMax, p->m_aabbMin, p->m_aabbMax)) callback.process(p);
        return;
    }
    // Taken out of hits_ while the callbacks run: one of them may run a query of its own.
    std::vector<SwarmProxy*> found;
    found.swap(hits_);
    for (SwarmProxy* p : found) callback.process(p);
    found.swap(hits_);
}

void SwarmBroadphase::AabbTestEach(std::span<const std::pair<btVector3, btVector3>> boxes,
                                   btBroadphaseAabbCallback& callback, bool (*wanted)(const btBroadphaseProxy*)) {
    for (const auto& [lo, hi] : boxes) TreeQuery(lo, hi, callback);
    for (SwarmProxy* p : swarm_) {
        if (!wanted(p)) continue;
        for (const auto& [lo, hi] : boxes)
            if (TestAabbAgainstAabb2(lo, hi, p->m_aabbMin, p->m_aabbMax)) {
                callback.process(p);
                break;
            }
    }
}

void SwarmBroadphase::TreeQuery(const btVector3& aabbMin, const btVector3& aabbMax,
                                btBroadphaseAabbCallback& callback) {
    // The tree's own aabbTest would do, but it gives each walk a fresh stack.
    struct Caller : btDbvt::ICollide {
        using btDbvt::ICollide::Process;
        btBroadphaseAabbCallback* callback;
        void Process(const btDbvtNode* leaf) { callback->process(static_cast<btBroadphaseProxy*>(leaf->data)); }
    } caller;
    caller.callback = &callback;
    const btDbvtVolume box = btDbvtVolume::FromMM(aabbMin, aabbMax);
    for (const btDbvt& set : tree_.m_sets)
        if (set.m_root) set.collideTVNoStackAlloc(set.m_root, box, stack_, caller);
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
