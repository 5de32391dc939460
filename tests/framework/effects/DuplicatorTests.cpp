/*
 * Checks a component that turns its own object into a hidden prototype and hands out clones of it,
 * taking them back into a pool for reuse. The fixture loads a list with a single row and steps
 * once, which is when the prototype hides. The tests then instantiate, return and destroy through
 * that prototype and read the outcome from the objects and from the captured log. Destruction is
 * checked after a further step, so the order of calls and steps matters.
 */
#include "framework/effects/Duplicator.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UITypes.h"
#include "framework/effects/EffectsTypes.h"
#include "tests/support/TestContext.h"

#include <gtest/gtest.h>

namespace {

using engine::LogLevel;
using Orvane::Helpers::Duplicator;

class DuplicatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Registration precedes LoadText, because the scene text names its components by type.
        engine::RegisterUITypes();
        Orvane::RegisterEffectsTypes();
        // Position, scale, pivot and size all differ from plain defaults, so a clone that failed
        // to copy them would show it.
        engine::Scene& s = ctx.LoadText(R"({"objects": [{"name": "List", "children": [
            {"name": "Row", "position": [1, 2, 3], "scale": [2, 2, 2],
             "components": [{"type": "UIRect", "pivot": [0, 1], "sizeDelta": [40, 10]}, {"type": "Duplicator"}],
             "children": [{"name": "Label"}]}]}]})");
        prototype = s.FindByPath("List/Row")->GetComponent<Duplicator>();
        ctx.Step();
    }
    testing_support::TestContext ctx;
    engine::LogCapture log;
    // Not owned: the scene holds the component, so the pointer is dead once a test has destroyed
    // the prototype and stepped.
    Duplicator* prototype = nullptr;
};

TEST_F(DuplicatorTest, ThePrototypeHidesAndItsClonesArePlacedLikeIt) {
    EXPECT_FALSE(prototype->gameObject().activeSelf());
    EXPECT_TRUE(prototype->isOriginalPrototype());
    // The type argument picks which component of the new clone is returned, not what gets cloned.
    Duplicator* clone = prototype->Instantiate<Duplicator>();
    ASSERT_NE(clone, nullptr);
    engine::GameObject& o = clone->gameObject();
    EXPECT_TRUE(o.activeSelf());
    EXPECT_EQ(o.transform().parent(), prototype->transform().parent());
    EXPECT_EQ(o.transform().localPosition(), engine::Vector3(1, 2, 3));
    EXPECT_EQ(o.transform().localScale(), engine::Vector3(2));
    EXPECT_EQ(o.GetComponent<engine::UIRect>()->sizeDelta, engine::Vector2(40, 10));
    EXPECT_NE(o.transform().Find("Label"), nullptr);
    EXPECT_FALSE(clone->isOriginalPrototype());
    EXPECT_EQ(clone->originalPrototype(), prototype);
    EXPECT_EQ(clone->GetOriginal<Duplicator>(), prototype);
    EXPECT_EQ(prototype->Instantiate<engine::Canvas>(), nullptr) << "an empty component for a type it lacks";
    // The clone needs a frame of its own here: the prototype hid during its first step, and a
    // clone that did the same would be caught only now.
    ctx.Step();
    EXPECT_TRUE(o.activeSelf()) << "a clone does not hide itself";
}

TEST_F(DuplicatorTest, ReturnedClonesComeBackLastInFirstOutAndAreTold) {
    Duplicator* a = prototype->Instantiate<Duplicator>();
    Duplicator* b = prototype->Instantiate<Duplicator>();
    int aReturns = 0;
    a->OnReturnToPool.Add([&] { ++aReturns; });
    // An unusual position marks the clone, so the check after reuse can tell a kept placement from
    // one copied again from the prototype.
    a->gameObject().transform().SetLocalPosition({9, 9, 9});
    a->ReturnToPool();
    EXPECT_EQ(aReturns, 1);
    EXPECT_FALSE(a->gameObject().activeSelf());
    EXPECT_EQ(prototype->Instantiate<Duplicator>(), a);
    EXPECT_EQ(a->transform().localPosition(), engine::Vector3(9, 9, 9)) << "nothing of a reused clone is reset";

    // a goes in first and b second, so b must come out first. The counter listens to a alone and
    // reaches 2 with this second return.
    a->ReturnToPool();
    b->ReturnToPool();
    EXPECT_EQ(prototype->Instantiate<Duplicator>(), b);
    EXPECT_EQ(prototype->Instantiate<Duplicator>(), a);
    EXPECT_EQ(aReturns, 2);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(DuplicatorTest, MisusesAreLoggedAsTheyHappen) {
    Duplicator* clone = prototype->Instantiate<Duplicator>();
    // Instantiating from a clone makes that clone the prototype of the new one, with a pool of its
    // own. Returning to it is logged as an error but still carried out.
    Duplicator* grandchild = clone->Instantiate<Duplicator>();
    EXPECT_EQ(grandchild->originalPrototype(), clone) << "lineage is one step deep";
    grandchild->ReturnToPool();
    EXPECT_TRUE(log.Contains("Adding Row to prototype pool of Row but this appears to be an instance itself?", LogLevel::Error));
    EXPECT_FALSE(grandchild->gameObject().activeSelf()) << "pooled all the same";

    // The Ref can be tested after the object is gone, which the raw prototype pointer cannot.
    engine::Ref<engine::GameObject> prototypeObject(&prototype->gameObject());
    prototype->ReturnToPool();
    EXPECT_TRUE(log.Contains("Can't return to pool because the original prototype doesn't exist. Is this prototype the original?",
                             LogLevel::Error));
    ctx.Step();
    EXPECT_FALSE(prototypeObject) << "the prototype destroys its own object";
}

TEST_F(DuplicatorTest, DestroyingThePrototypeStripsItsPooledClones) {
    Duplicator* kept = prototype->Instantiate<Duplicator>();
    Duplicator* pooled = prototype->Instantiate<Duplicator>();
    pooled->ReturnToPool();
    // Held by object, since the pooled Duplicator component itself is removed along with the
    // prototype and must not be touched after the step.
    engine::Ref<engine::GameObject> pooledObject(&pooled->gameObject());
    engine::Destroy(prototype->gameObject());
    ctx.Step();
    ASSERT_TRUE(pooledObject);
    EXPECT_EQ(pooledObject->GetComponent<Duplicator>(), nullptr);
    EXPECT_FALSE(pooledObject->activeSelf());
    // The clone still in use keeps its component; with its prototype gone it reports itself as an
    // original.
    EXPECT_TRUE(kept->isOriginalPrototype()) << "a destroyed prototype counts as none";
}

} // namespace
