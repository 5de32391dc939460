/*
 * Checks a component that records its object's local and world position when it is added and can
 * put the object back to either. The two resets agree while the parent stays put and differ once
 * it has moved. The extension functions read the recorded values through a transform and throw if
 * the object lacks the component.
 */
#include "framework/helpers/RememberInitialPosition.h"

#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "tests/support/TestContext.h"

#include <gtest/gtest.h>

namespace {

using engine::Vector3;
using namespace Orvane::Helpers;

TEST(RememberInitialPosition, RecordsAtCreationAndPutsTheObjectBack) {
    testing_support::TestContext ctx;
    engine::GameObject& parent = ctx.scene().CreateObject("P");
    parent.transform().SetPosition({0, 0, 10});
    engine::GameObject& obj = ctx.scene().CreateObject("O", &parent.transform());
    obj.transform().SetLocalPosition({1, 2, 0});
    // Added after the placement, since the position is recorded at this moment: local (1, 2, 0)
    // under a parent at z 10 is world (1, 2, 10).
    auto& remembered = obj.AddComponent<RememberInitialPosition>();
    EXPECT_EQ(remembered.initialLocalPosition(), Vector3(1, 2, 0));
    EXPECT_EQ(remembered.initialPosition(), Vector3(1, 2, 10));
    EXPECT_EQ(RememberInitialPositionExtensions::GetInitialPos(obj.transform()), Vector3(1, 2, 10));
    EXPECT_EQ(RememberInitialPositionExtensions::GetInitialLocalPos(obj.transform()), Vector3(1, 2, 0));

    ctx.Step();
    obj.transform().SetPosition({5, 5, 5});
    remembered.ResetPosition();
    EXPECT_EQ(obj.transform().position(), Vector3(1, 2, 10));

    // After the parent moves, the two resets part ways.
    parent.transform().SetPosition({0, 0, 20});
    remembered.ResetPosition();
    // World z returns to 10 while the parent is at 20, so local z becomes 10 − 20 = −10.
    EXPECT_EQ(obj.transform().localPosition(), Vector3(1, 2, -10));
    remembered.ResetLocalPosition();
    // Local z is 0 again, which puts the object at the parent's new z of 20.
    EXPECT_EQ(obj.transform().position(), Vector3(1, 2, 20));
}

TEST(RememberInitialPosition, ReadingWithoutTheComponentIsRefused) {
    testing_support::TestContext ctx;
    engine::GameObject& obj = ctx.scene().CreateObject("Bare");
    EXPECT_THROW(RememberInitialPositionExtensions::GetInitialPos(obj.transform()), engine::InvalidOperation);
    EXPECT_THROW(RememberInitialPositionExtensions::GetInitialLocalPos(obj.transform()), engine::InvalidOperation);
}

} // namespace
