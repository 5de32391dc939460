// Forwarding updates runs every frame and every physics step for each watcher in its state: it
// must cost no allocation once its targets have been found the first time.
#include "tests/framework/states/StatesTestSupport.h"
#include "tests/support/AllocationCounter.h"

namespace states_test {
namespace {

TEST_F(StatesTest, ForwardingUpdatesAllocatesNothingPerFrame) {
    if (!COUNTED) GTEST_SKIP() << "allocations are not counted under the address sanitizer";
    // Both ways of finding the targets: the own object's (remembered) and the whole tree's.
    engine::Scene& scene = Load("MAIN_MENU", "[]",
                                Watched("Cached", R"(["MAIN_MENU"])") + ", " +
                                    R"({"name": "Tree", "components": [{"type": "GameStateChangeWatcher",
                                        "states": ["MAIN_MENU"], "cacheUpdatables": false}],
                                        "children": [{"name": "Child", "components": [{"type": "Recorder"}]}]})");
    Recorder& cached = *scene.FindByPath("Cached")->GetComponent<Recorder>();
    Recorder& child = *scene.FindByPath("Tree/Child")->GetComponent<Recorder>();
    ctx.Step(3);
    const int updates = cached.updates, childUpdates = child.updates, fixed = cached.fixedUpdates;

    allocations = 0;
    counting = true;
    ctx.Step(20);
    counting = false;
    long watcherAllocations = allocations;

    // The same frames with the watchers out of their state: the frame loop's own cost.
    Manager().SwitchToState(GameState::SHOP);
    ctx.Step(3);
    allocations = 0;
    counting = true;
    ctx.Step(20);
    counting = false;

    EXPECT_EQ(cached.updates - updates, 20) << "the frames were forwarded";
    EXPECT_EQ(child.updates - childUpdates, 20);
    EXPECT_GT(cached.fixedUpdates, fixed);
    EXPECT_EQ(watcherAllocations, allocations) << "forwarding allocated beyond the frame loop's own";
}

} // namespace
} // namespace states_test
