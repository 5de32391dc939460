#include "framework/helpers/CameraTools.h"

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "tests/support/TestContext.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::Vector3;
using Orvane::Helpers::CameraTools;

TEST(CameraTools, ViewportTestIsStrictAndRejectsPointsBehind) {
    testing_support::TestContext ctx;
    engine::GameObject& eye = ctx.scene().CreateObject("Eye");
    engine::Camera& camera = eye.AddComponent<engine::Camera>();
    EXPECT_TRUE(CameraTools::IsInCameraViewport(camera, {0, 0, 10}, 0));
    EXPECT_FALSE(CameraTools::IsInCameraViewport(camera, {0, 0, -10}, 0));
    EXPECT_FALSE(CameraTools::IsInCameraViewport(camera, {0, 0, -10}, 5)) << "behind stays out with any padding";

    // A point exactly on the right border (found by stepping x one float at a time): out with
    // padding 0, in with a little padding.
    Vector3 border = camera.ViewportToWorldPoint({1, 0.5f, 10});
    for (int i = 0; i < 10000 && camera.WorldToViewportPoint(border).x != 1.0f; ++i)
        border.x = std::nextafter(border.x, camera.WorldToViewportPoint(border).x < 1.0f ? 1e9f : -1e9f);
    ASSERT_EQ(camera.WorldToViewportPoint(border).x, 1.0f);
    EXPECT_FALSE(CameraTools::IsInCameraViewport(camera, border, 0));
    EXPECT_TRUE(CameraTools::IsInCameraViewport(camera, border, 0.01f));
    // On the camera's own plane nothing is in front.
    EXPECT_FALSE(CameraTools::IsInCameraViewport(camera, {0, 0, 0}, 1));
    EXPECT_FALSE(CameraTools::IsInCameraViewport(camera, camera.ViewportToWorldPoint({1.2f, 0.5f, 10}), 0.1f));
    EXPECT_TRUE(CameraTools::IsInCameraViewport(camera, camera.ViewportToWorldPoint({-0.05f, 1.05f, 10}), 0.1f));
}

} // namespace
