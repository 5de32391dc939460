/*
 * Tests the Camera component inside a live scene: which camera counts as the main one as objects
 * are switched, moved and destroyed, and how its conversions follow the transform and screen size.
 * The fixture's TestContext owns the engine and scene, and Make adds an object with a camera to
 * it. Many checks reuse the same cameras, so the order of the steps within a test matters.
 */
#include "engine/render/Camera.h"

#include "engine/core/GameObject.h"
#include "engine/render/RenderModule.h"
#include "engine/render/RenderTypes.h"
#include "tests/support/TestContext.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

struct CameraTest : ::testing::Test {
    // Runs in the constructor body, after ctx is built and before a test adds its first Camera.
    CameraTest() { RegisterRenderTypes(); }
    Camera& Make(const char* name, const Vector3& at = Vector3(0)) {
        GameObject& o = ctx.scene().CreateObject(name);
        o.transform().SetPosition(at);
        return o.AddComponent<Camera>();
    }
    testing_support::TestContext ctx;
};

void ExpectNear(const Vector3& a, const Vector3& b, float eps) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

} // namespace

TEST_F(CameraTest, MainIsTheFirstActiveEnabledCameraMarkedMain) {
    EXPECT_EQ(Camera::Main(ctx.engine()), nullptr);
    Camera& side = Make("Side");
    // Make leaves isMain as it is by default, which the later cameras show to be true, so it has
    // to be cleared here.
    side.isMain = false;
    EXPECT_EQ(Camera::Main(ctx.engine()), nullptr) << "an unmarked camera is never the main one";
    Camera& first = Make("First");
    Camera& second = Make("Second");
    EXPECT_EQ(Camera::Main(ctx.engine()), &first);
    EXPECT_EQ(Camera::main(), &first) << "through the live engine";
    // The two switches are tested apart: first the component is disabled, then the whole object of
    // the other camera is made inactive.
    first.SetEnabled(false);
    EXPECT_EQ(Camera::Main(ctx.engine()), &second);
    second.gameObject().SetActive(false);
    EXPECT_EQ(Camera::Main(ctx.engine()), nullptr);
}

TEST_F(CameraTest, MainFollowsTheHierarchyAsItChanges) {
    Camera loose;  // on no object yet: never the main camera, and no harm in asking
    GameObject& rig = ctx.scene().CreateObject("Rig");
    rig.SetActive(false);
    // The eye itself stays active; only its parent is off, so the search has to consider the
    // ancestors too.
    GameObject& eye = ctx.scene().CreateObject("Eye", &rig.transform());
    Camera& inRig = eye.AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(ctx.engine()), nullptr) << "under an inactive parent";
    rig.SetActive(true);
    EXPECT_EQ(Camera::Main(ctx.engine()), &inRig) << "its parent made active";

    Camera& later = Make("Later");
    EXPECT_EQ(Camera::Main(ctx.engine()), &inRig) << "of two, the first in hierarchy order";
    // Made last but now first among its siblings, so the result follows the hierarchy and not the
    // order of creation.
    later.transform().SetSiblingIndex(0);
    EXPECT_EQ(Camera::Main(ctx.engine()), &later) << "moved in front";

    Destroy(later.gameObject());
    // Carries out the pending destruction, so that the next lookup runs after the object is gone.
    ctx.engine().FlushDestroyed();
    EXPECT_EQ(Camera::Main(ctx.engine()), &inRig) << "the other one destroyed";
    // A plain field write, with no call that could tell the engine; a remembered result would have
    // to be checked again on each lookup.
    inRig.isMain = false;
    EXPECT_EQ(Camera::Main(ctx.engine()), nullptr) << "unmarked after it was found";
}

TEST_F(CameraTest, FollowsItsTransformAndTheScreen) {
    Camera& cam = Make("Main", {0, 10, -10});
    cam.transform().LookAt({0, 5, 0});
    // Headless, the screen is the portrait phone input assumes.
    EXPECT_EQ(cam.ScreenSize(), RenderModule::HEADLESS_SCREEN_SIZE);
    // The point looked at falls in the centre of a 720 by 1280 screen, at (360, 640). Its z is the
    // distance from the camera, the square root of 5*5 + 10*10, about 11.18.
    ExpectNear(cam.WorldToScreenPoint({0, 5, 0}), {360, 640, glm::length(Vector3(0, -5, 10))}, 1e-2f);
    // A round trip works because z carries the depth; x and y alone would only fix a ray.
    ExpectNear(cam.ScreenToWorldPoint(cam.WorldToScreenPoint({3, 0, 8})), {3, 0, 8}, 1e-3f);
    ExpectNear(cam.ViewportToWorldPoint(cam.WorldToViewportPoint({-2, 1, 4})), {-2, 1, 4}, 1e-3f);
    EXPECT_LT(cam.WorldToScreenPoint({0, 6, 0}).y, 640) << "higher in the world is higher on the screen (smaller y)";

    // The camera already exists, so it must pick up the module's screen size when asked and not
    // keep the headless one.
    auto& module = ctx.engine().AddModule(std::make_unique<RenderModule>(nullptr));
    module.SetScreenSize({800, 600});
    EXPECT_NEAR(cam.aspect(), 800.0f / 600.0f, 1e-6f);
    ExpectNear(cam.WorldToScreenPoint({0, 5, 0}), {400, 300, glm::length(Vector3(0, -5, 10))}, 1e-2f);

    // A narrower view spreads the same offset over more of the screen.
    float wide = cam.WorldToScreenPoint({1, 5, 0}).x;
    cam.fieldOfView = 30;
    EXPECT_GT(cam.WorldToScreenPoint({1, 5, 0}).x, wide);
    // (400, 300) is the centre of the 800 by 600 screen, so the ray must run along the camera's
    // forward axis.
    Ray ray = cam.ScreenPointToRay({400, 300, 0});
    ExpectNear(ray.direction, cam.transform().forward(), 1e-5f);
}
