#pragma once
// Private to engine/physics: Bullet's broadphase with the swarm's solids kept out of its trees.
// The swarm pass separates the solids of its layer from each other, so their pairs never reach
// Bullet; a dynamic tree would still find every one of those overlaps (a dozen per ball in a
// packed swarm) before the filter threw it away. Here the swarm's solids sit in a plain list and
// are tested against the trees of everything else once per step: their pairs with pins,
// triggers, walls and the track are created exactly as before, their pairs with each other never.
#include <btBulletCollisionCommon.h>

#include <span>
#include <utility>
#include <vector>

namespace engine {

/// A btBroadphaseInterface: a btDbvtBroadphase for every proxy except the solids of one group,
/// which pair only with the tree's proxies and are found by queries, rays and pair cleanup alike.
class SwarmBroadphase : public btBroadphaseInterface {
public:
    SwarmBroadphase();
    ~SwarmBroadphase() override;
    SwarmBroadphase(const SwarmBroadphase&) = delete;
    SwarmBroadphase& operator=(const SwarmBroadphase&) = delete;

    /// The broadphase group (one layer's bit) whose solids stay out of the tree, or 0 for none;
    /// takes effect for proxies created from now on.
    void SetSwarmGroup(int group) { swarmGroup_ = group; }
    /// Proxies kept out of the tree now.
    std::size_t SwarmProxyCount() const { return swarm_.size(); }
    /// Calls back the tree's proxies (everything but the swarm's solids) whose boxes meet the box,
    /// allocating nothing once its stack has grown; the callback must not query the broadphase.
    void TreeQuery(const btVector3& aabbMin, const btVector3& aabbMax, btBroadphaseAabbCallback& callback);

    /// Calls back the proxies whose boxes meet any of `boxes`: the tree's once per box they meet,
    /// the list's at most once, and of the list only those `wanted` takes, asked before their
    /// boxes are looked at. One walk over the list for the whole batch, rather than a query per box.
    void AabbTestEach(std::span<const std::pair<btVector3, btVector3>> boxes, btBroadphaseAabbCallback& callback,
                      bool (*wanted)(const btBroadphaseProxy*));

    btBroadphaseProxy* createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType, void* userPtr,
                                   int collisionFilterGroup, int collisionFilterMask, btDispatcher* dispatcher) override;
    void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
    void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                 btDispatcher* dispatcher) override;
    void getAabb(btBroadphaseProxy* proxy, btVector3& aabbMin, btVector3& aabbMax) const override;
    void rayTest(const btVector3& rayFrom, const btVector3& rayTo, btBroadphaseRayCallback& rayCallback,
                 const btVector3& aabbMin = btVector3(0, 0, 0), const btVector3& aabbMax = btVector3(0, 0, 0)) override;
    void aabbTest(const btVector3& aabbMin, const btVector3& aabbMax, btBroadphaseAabbCallback& callback) override;
    void calculateOverlappingPairs(btDispatcher* dispatcher) override;
    btOverlappingPairCache* getOverlappingPairCache() override { return tree_.getOverlappingPairCache(); }
    const btOverlappingPairCache* getOverlappingPairCache() const override { return tree_.getOverlappingPairCache(); }
    void getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const override;
    void resetPool(btDispatcher* dispatcher) override { tree_.resetPool(dispatcher); }
    void printStats() override { tree_.printStats(); }

private:
    struct SwarmProxy;
    static SwarmProxy* AsSwarm(btBroadphaseProxy* proxy);
    /// Buckets the swarm's proxies by the cell of their box's centre, for aabbTest.
    void BuildGrid();
    /// The swarm proxies whose boxes meet the box, in the order of swarm_, into hits_; false
    /// when the box spans too many cells for the grid to beat a plain walk over the list.
    bool GridQuery(const btVector3& aabbMin, const btVector3& aabbMax);

    btDbvtBroadphase tree_;
    int swarmGroup_ = 0;
    std::vector<SwarmProxy*> swarm_;
    btAlignedObjectArray<const btDbvtNode*> stack_;  ///< the tree walk's stack, reused

    // A box query (a body taken out wakes what it touched; contact tests) would otherwise walk
    // every swarm proxy: a hashed grid of cells as wide as the largest swarm box, rebuilt by the
    // first query after a swarm proxy moved, came or went, so at most once a step.
    bool gridStale_ = true;
    btScalar cell_ = 0, cellInverse_ = 0;            ///< 0: no grid (no proxies or no size)
    std::uint32_t gridMask_ = 0;
    std::vector<std::uint32_t> bucketStart_;         ///< per bucket, its first entry in bucketItems_
    std::vector<SwarmProxy*> bucketItems_;           ///< bucket by bucket; nullptr where one went
    std::vector<std::uint32_t> buckets_;             ///< a query's buckets, reused
    std::vector<SwarmProxy*> hits_;                  ///< a query's finds, reused
};

} // namespace engine
