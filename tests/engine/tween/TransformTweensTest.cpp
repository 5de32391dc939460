/*
 * Tests tweens of an object's position and local scale against exact vectors inside a running
 * engine. Each tween is started on a live transform, frames of a quarter second are stepped, and
 * the transform is read back, usually at the halfway point where the linear values are easy to
 * work out. The last case removes the object midway.
 */
#include "engine/tween/TransformTweens.h"

#include "EngineFixture.h"

namespace engine::testing {
namespace {

using TransformTweensTest = EngineFixture;

TEST_F(TransformTweensTest, PositionTweenMovesTheWorldPositionUnderAParent) {
    auto& parent = Make("Parent");
    parent.transform().SetPosition(Vector3(10, 0, 0));
    auto& child = ctx.scene().CreateObject("Child", &parent.transform());
    bool done = false;
    TweenPosition(child.transform(), Vector3(10, 4, -2), 1).SetEase(Ease::Linear).OnComplete([&] { done = true; });
    // Half of the one-second tween: world y goes from 0 to 4 and z from 0 to -2, giving 2 and -1.
    // The local position is the same less the parent's 10 in x.
    Step(2);
    EXPECT_EQ(child.transform().position(), Vector3(10, 2, -1));
    EXPECT_EQ(child.transform().localPosition(), Vector3(0, 2, -1));
    Step(2);
    EXPECT_EQ(child.transform().position(), Vector3(10, 4, -2));
    EXPECT_TRUE(done);
}

TEST_F(TransformTweensTest, PositionTweenSnapsToWholeUnitsOnRequest) {
    auto& o = Make();
    TweenPosition(o.transform(), Vector3(3, -3, 0.4f), 1, true).SetEase(Ease::Linear);
    Step(2);
    // The unsnapped halfway point is (1.5, -1.5, 0.2), so halves round away from zero; cutting off
    // the fraction would give 1 and -1.
    EXPECT_EQ(o.transform().position(), Vector3(2, -2, 0));
}

TEST_F(TransformTweensTest, LocalScaleTweensAsAVectorOrUniformlyFromX) {
    auto& a = Make("A");
    auto& b = Make("B");
    a.transform().SetLocalScale(Vector3(1, 1, 1));
    // Unequal axes show that the uniform tween starts from x alone: halfway from 0.5 to 1 is 0.75,
    // and y and z take that value too.
    b.transform().SetLocalScale(Vector3(0.5f, 2, 3));
    TweenLocalScale(a.transform(), Vector3(3, 1, 0), 1).SetEase(Ease::Linear);
    TweenLocalScale(b.transform(), 1.0f, 1).SetEase(Ease::Linear);
    Step(2);
    EXPECT_EQ(a.transform().localScale(), Vector3(2, 1, 0.5f));
    EXPECT_EQ(b.transform().localScale(), Vector3(0.75f));
}

TEST_F(TransformTweensTest, ATweenOfADestroyedObjectEndsWithoutAnError) {
    auto& o = Make();
    bool done = false;
    Tween t = TweenPosition(o.transform(), Vector3(0, 8, 0), 1).OnComplete([&] { done = true; });
    Tween s = TweenLocalScale(o.transform(), 2.0f, 1);
    Step();
    Destroy(o); // removed at the end of the next frame
    // Together with the first step this makes a full second, so on a living object the one-second
    // tween would have completed and set `done`.
    Step(3);
    EXPECT_FALSE(t.IsActive());
    EXPECT_FALSE(s.IsActive());
    EXPECT_FALSE(done);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

} // namespace
} // namespace engine::testing
