/*
 * Checks that the helper components can be named in scene text, with their fields set from it, and
 * that they then run with those values. Registration has to come before loading, so that the type
 * names in the text can be resolved.
 */
#include "framework/helpers/HelpersTypes.h"

#include "engine/core/Scene.h"
#include "framework/helpers/FPSDisplay.h"
#include "framework/helpers/RememberInitialPosition.h"
#include "framework/helpers/SmoothedTransform.h"
#include "tests/support/TestContext.h"

#include <gtest/gtest.h>

namespace {

using namespace Orvane::Helpers;

TEST(HelpersTypes, ComponentsLoadFromSceneData) {
    testing_support::TestContext ctx;
    RegisterHelpersTypes();
    engine::Scene& s = ctx.LoadText(R"({"objects": [
      {"name": "Follower", "components": [
        {"type": "SmoothedTransform", "positionHistoryLength": 5, "quaternionHistoryLength": 2},
        {"type": "RememberInitialPosition"}, {"type": "FPSDisplay"}]}]})");
    engine::GameObject* follower = s.FindByPath("Follower");
    ASSERT_NE(follower, nullptr);
    auto* smoothed = follower->GetComponent<SmoothedTransform>();
    ASSERT_NE(smoothed, nullptr);
    EXPECT_EQ(smoothed->positionHistoryLength, 5);
    EXPECT_EQ(smoothed->quaternionHistoryLength, 2);
    EXPECT_NE(follower->GetComponent<RememberInitialPosition>(), nullptr);
    EXPECT_NE(follower->GetComponent<FPSDisplay>(), nullptr);
    // Ten frames are more than either length, so both histories fill up and show that they stop
    // growing at 5 and 2 entries.
    ctx.Step(10);
    EXPECT_EQ(smoothed->posHistory.size(), 5u);
    EXPECT_EQ(smoothed->quatHistory.size(), 2u);
}

} // namespace
