/*
 * Checks a pool component that clones a template on demand or ahead of time and keeps idle clones
 * inactive in a public list. Pop takes from the end of that list, or clones when it is empty, and
 * activates the object; Push deactivates it and puts it back. The fixture supplies the template
 * and a scene with the pool and a possible parent, and steps once so that preallocation has
 * happened before a test looks.
 */
#include "framework/effects/GameObjectPool.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/data/TemplateLibrary.h"
#include "framework/effects/EffectsTypes.h"
#include "tests/support/TestContext.h"

#include <gtest/gtest.h>

namespace {

using Orvane::GameObjectPool;

class GameObjectPoolTest : public ::testing::Test {
protected:
    void SetUp() override {
        Orvane::RegisterEffectsTypes();
        ctx.engine().templates().AddFromText("coin", R"({"name": "Coin"})");
    }
    // The extra fields are pasted straight after the source field, so they must be empty or begin
    // with a comma. Both objects stand away from the origin, so a clone that moved with its new
    // parent would be noticed.
    GameObjectPool& Make(const std::string& fields) {
        engine::Scene& s = ctx.LoadText(R"({"objects": [
            {"name": "Idle", "position": [0, 10, 0]},
            {"name": "Pool", "position": [5, 0, 0],
             "components": [{"type": "GameObjectPool", "source": "coin")" + fields + "}]}]}");
        ctx.Step();
        return *s.FindByPath("Pool")->GetComponent<GameObjectPool>();
    }
    testing_support::TestContext ctx;
};

TEST_F(GameObjectPoolTest, WithoutPreallocationTheFirstPopClonesAndAPushedCloneComesBackActive) {
    GameObjectPool& pool = Make("");
    EXPECT_TRUE(pool.instances.empty());
    engine::GameObject& coin = pool.Pop();
    EXPECT_EQ(coin.name(), "Coin");
    EXPECT_TRUE(coin.activeSelf());
    EXPECT_EQ(coin.transform().parent(), nullptr) << "a fresh clone is not re-parented";
    pool.Push(coin);
    EXPECT_FALSE(coin.activeSelf());
    EXPECT_EQ(coin.transform().parent(), nullptr) << "parenting is off";
    // The pushed coin is the only one idle, so getting the same address back proves that it was
    // reused.
    EXPECT_EQ(&pool.Pop(), &coin);
    EXPECT_TRUE(coin.activeSelf());
    EXPECT_TRUE(pool.instances.empty());
}

TEST_F(GameObjectPoolTest, PreallocatedClonesWaitInactiveUnderTheParentKeepingTheirPlace) {
    struct Case {
        const char* what;
        const char* fields;
        const char* parent;
    };
    const Case cases[] = {
        {"the pool's own object", R"(, "preallocate": 2, "enableParenting": true)", "Pool"},
        {"the given parent", R"(, "preallocate": 2, "enableParenting": true, "parent": "Idle")", "Idle"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObjectPool& pool = Make(c.fields);
        ASSERT_EQ(pool.instances.size(), 2u);
        engine::GameObject& idle = *pool.instances[1];
        EXPECT_FALSE(idle.activeSelf());
        EXPECT_EQ(idle.transform().parent()->gameObject().name(), c.parent);
        // Under Pool at (5, 0, 0) this takes a local position of (-5, 0, 0), and under Idle at (0,
        // 10, 0) one of (0, -10, 0).
        EXPECT_EQ(idle.transform().position(), engine::Vector3(0)) << "world placement kept";
        EXPECT_EQ(&pool.Pop(), &idle) << "the end of the list is the top";
        ctx.scenes().UnloadAll();
    }
}

} // namespace
