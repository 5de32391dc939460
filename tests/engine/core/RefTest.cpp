/*
 * Checks when a Ref stops resolving: after the next Step for Destroy, and at once for
 * DestroyImmediate. Each test builds objects in the scene of its own TestContext, takes handles to
 * them, destroys, and from then on asks the handles, not the references to what was destroyed.
 */
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "tests/support/TestContext.h"

#include <gtest/gtest.h>

using engine::GameObject;
using engine::Ref;

TEST(Ref, LifecycleCreateDestroyEmptyAndSlotReuse) {
    testing_support::TestContext ctx;
    GameObject& a = ctx.scene().CreateObject("A");
    Ref<GameObject> ref(&a);
    Ref<engine::Transform> transformRef(&a.transform());
    // The id is copied out while the object is alive, because the slot search below needs it
    // afterwards.
    auto id = a.Id();
    EXPECT_EQ(ref.Get(), &a);

    engine::Destroy(a);
    // Destroy waits for the end of the frame: the object is still there until then.
    EXPECT_EQ(ref.Get(), &a);
    EXPECT_TRUE(a.destroyRequested());
    ctx.Step();
    EXPECT_EQ(ref.Get(), nullptr);
    EXPECT_FALSE(ref);
    EXPECT_TRUE(ref == Ref<GameObject>());
    EXPECT_TRUE(ref == nullptr);
    EXPECT_FALSE(transformRef) << "components go with their object";

    // The freed slot is handed out again, with a new generation: the old handle stays empty.
    GameObject* reused = nullptr;
    // The old index may come back on the new object or on its Transform, so both are compared,
    // with up to four creations for it to turn up.
    for (int i = 0; i < 4 && !reused; ++i) {
        GameObject& b = ctx.scene().CreateObject("B");
        if (b.Id().index == id.index) reused = &b;
        if (b.transform().Id().index == id.index) reused = &b;
    }
    ASSERT_NE(reused, nullptr);
    EXPECT_NE(reused->Id(), id);
    EXPECT_EQ(ref.Get(), nullptr);
}

TEST(Ref, DestroyTakesChildrenAndComponentAloneLeavesObject) {
    testing_support::TestContext ctx;
    GameObject& parent = ctx.scene().CreateObject("Parent");
    GameObject& child = ctx.scene().CreateObject("Child", &parent.transform());
    GameObject& other = ctx.scene().CreateObject("Other");
    auto& extra = other.AddComponent<engine::Component>();
    Ref<GameObject> childRef(&child), otherRef(&other);
    Ref<engine::Component> extraRef(&extra);

    engine::Destroy(parent);
    engine::Destroy(extra);
    ctx.Step();
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(extraRef);
    ASSERT_TRUE(otherRef);
    // The one component left is the Transform, which cannot be destroyed apart from its object, as
    // the next check shows.
    EXPECT_EQ(other.components().size(), 1u);
    EXPECT_THROW(engine::Destroy(other.transform()), engine::InvalidOperation);
}

TEST(Ref, DestroyImmediateEmptiesAtOnce) {
    testing_support::TestContext ctx;
    GameObject& a = ctx.scene().CreateObject("A");
    Ref<GameObject> ref(&a);
    engine::DestroyImmediate(a);
    EXPECT_FALSE(ref);
    EXPECT_EQ(ctx.scene().objectCount(), 0u);
}
