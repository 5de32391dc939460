/*
 * Checks helpers that write a transform's world position, by axis or as a whole, and a tween that
 * moves one transform towards a goal that may itself move. The tween reads its goal again on each
 * step, from a transform or from a getter, and still arrives when its duration ends. Frames are
 * stepped by hand, and the shared tween library is reset around each test so that no tween leaks
 * into the next.
 */
#include "framework/helpers/TransformTools.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/tween/Tweens.h"
#include "tests/support/TestContext.h"

#include <gtest/gtest.h>

namespace {

using engine::Vector3;
using Orvane::Helpers::TransformTools;

class TransformToolsTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Tweens::Reset(); }
    void TearDown() override { engine::Tweens::Reset(); }
    testing_support::TestContext ctx;
};

TEST_F(TransformToolsTest, SettersWorkInWorldSpaceAndChain) {
    engine::GameObject& parent = ctx.scene().CreateObject("P");
    parent.transform().SetLocalPosition({10, 0, 0});
    engine::GameObject& child = ctx.scene().CreateObject("C", &parent.transform());
    engine::Transform& t = child.transform();
    // The setters return the transform they were given, by reference, which is what lets them
    // nest.
    EXPECT_EQ(&TransformTools::SetX(TransformTools::SetY(t, 2), 1), &t);
    EXPECT_EQ(t.position(), Vector3(1, 2, 0));
    // The setter writes world x = 1; under a parent at x = 10 that is a local x of 1 - 10 = -9.
    EXPECT_EQ(t.localPosition(), Vector3(-9, 2, 0));
    TransformTools::SetZ(t, 3);
    EXPECT_EQ(t.position(), Vector3(1, 2, 3));
    TransformTools::SetPosition(t, 4, 5, 6);
    EXPECT_EQ(t.position(), Vector3(4, 5, 6));
    TransformTools::SetPosition(t, Vector3(7, 8, 9));
    EXPECT_EQ(t.position(), Vector3(7, 8, 9));
}

TEST_F(TransformToolsTest, MoveToDynamicHomesInOnAMovingTarget) {
    engine::Transform& source = ctx.scene().CreateObject("S").transform();
    engine::Transform& target = ctx.scene().CreateObject("T").transform();
    source.SetPosition({0, 0, 0});
    target.SetPosition({10, 0, 0});
    engine::Tween tween = TransformTools::MoveToDynamic(source, target, 1);
    EXPECT_EQ(source.position(), Vector3(0)) << "nothing moves before the frame's tween phase";

    // Half of the one-second duration. Just the range is checked, so the test doesn't depend on
    // the easing.
    ctx.Step(2, 0.25f);
    const float halfway = source.position().x;
    EXPECT_GT(halfway, 0.0f);
    EXPECT_LT(halfway, 10.0f);
    // The target moves on; the next step reads where it is now.
    target.SetPosition({0, 0, 20});
    // The second half ends the tween exactly on the new place, not on the one it set out for, and
    // leaves it inactive.
    ctx.Step(2, 0.25f);
    EXPECT_EQ(source.position(), Vector3(0, 0, 20));
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TransformToolsTest, MoveToDynamicFollowsAGetterAndStopsWithItsSource) {
    engine::GameObject& mover = ctx.scene().CreateObject("S");
    mover.transform().SetPosition({2, 0, 0});
    // The getter captures this variable by reference, so it must live as long as the tween runs.
    Vector3 goal(2, 4, 0);
    TransformTools::MoveToDynamic(mover.transform(), [&] { return goal; }, 1);
    ctx.Step(4, 0.25f);
    EXPECT_EQ(mover.transform().position(), Vector3(2, 4, 0));

    engine::GameObject& doomed = ctx.scene().CreateObject("D");
    int reads = 0;
    engine::Tween second = TransformTools::MoveToDynamic(doomed.transform(), [&] { ++reads; return goal; }, 1);
    // One frame proves that the getter is being read, so that the unchanged count after the
    // destruction means something.
    ctx.Step(1, 0.25f);
    const int before = reads;
    EXPECT_GT(before, 0);
    // Destroying the source must end the tween before its next read; otherwise the getter would
    // run again for an object that is gone.
    engine::DestroyImmediate(doomed);
    ctx.Step(1, 0.25f);
    EXPECT_EQ(reads, before);
    EXPECT_FALSE(second.IsActive());
}

TEST_F(TransformToolsTest, MoveToDynamicKeepsTheLastKnownPlaceOfADestroyedTarget) {
    engine::Transform& source = ctx.scene().CreateObject("S").transform();
    engine::GameObject& target = ctx.scene().CreateObject("T");
    target.transform().SetPosition({0, 8, 0});
    TransformTools::MoveToDynamic(source, target.transform(), 1);
    ctx.Step(2, 0.25f);
    // The target disappears halfway. The tween runs on to the last position it read, so the source
    // still ends at y = 8.
    engine::DestroyImmediate(target);
    ctx.Step(2, 0.25f);
    EXPECT_EQ(source.position(), Vector3(0, 8, 0));
}

} // namespace
