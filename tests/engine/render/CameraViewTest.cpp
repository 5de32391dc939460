/*
 * Pins down the conventions of CameraView without an engine or window: +z ahead, +x right, and
 * picture y growing downwards. Points go from world to viewport fractions or pixels and back, with
 * the depth along the view axis kept in z. Rays and the frustum are then checked against the same
 * camera.
 */
#include "engine/render/CameraView.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

void ExpectNear(const Vector3& a, const Vector3& b, float eps, const char* what) {
    EXPECT_NEAR(a.x, b.x, eps) << what;
    EXPECT_NEAR(a.y, b.y, eps) << what;
    EXPECT_NEAR(a.z, b.z, eps) << what;
}

// Above and behind the point it looks at, so that the conversions are tested with a tilted view as
// well as an offset.
CameraView GameCamera() {
    CameraView cam;
    cam.position = {0, 10, -10};
    cam.LookAt({0, 5, 0});
    cam.pixelSize = {800, 600};
    return cam;
}

} // namespace

TEST(CameraView, LooksAlongPlusZWithPlusXOnTheRightAndYDownThePicture) {
    CameraView cam;
    cam.pixelSize = {800, 600};
    Vector3 ahead = cam.WorldToViewportPoint({0, 0, 10});
    ExpectNear(ahead, {0.5f, 0.5f, 10}, 1e-5f, "straight ahead is the centre, 10 units away");
    EXPECT_GT(cam.WorldToViewportPoint({1, 0, 10}).x, 0.5f) << "+x is right";
    EXPECT_LT(cam.WorldToViewportPoint({0, 1, 10}).y, 0.5f) << "+y is up the picture, where picture y is smaller";
    EXPECT_LT(cam.WorldToViewportPoint({0, 0, -5}).z, 0.0f) << "behind the camera has negative depth";
    // The top edge of the picture (y 0) is half the field of view above the axis.
    float t = std::tan(glm::radians(30.0f));
    // At depth 10 the upper edge is 10 * tan(30 degrees), about 5.77 units above the axis, which
    // needs a default vertical field of view of 60 degrees.
    EXPECT_NEAR(cam.WorldToViewportPoint({0, 10 * t, 10}).y, 0.0f, 1e-5f);
    // The half width is the half height times the aspect: 5.77 * 800 / 600 is about 7.70. The
    // product is a float before the division, so no integer division takes place.
    EXPECT_NEAR(cam.WorldToViewportPoint({10 * t * 800 / 600, 0, 10}).x, 1.0f, 1e-5f);
}

TEST(CameraView, ConversionsRoundTrip) {
    CameraView cam = GameCamera();
    const Vector3 points[] = {{0, 0, 0}, {3, 1, 20}, {-8, 0.5f, 4}, {0, 5, 0}};
    for (const Vector3& p : points) {
        ExpectNear(cam.ViewportToWorldPoint(cam.WorldToViewportPoint(p)), p, 1e-3f, "viewport");
        ExpectNear(cam.ScreenToWorldPoint(cam.WorldToScreenPoint(p)), p, 1e-3f, "screen");
    }
    Vector3 screen = cam.WorldToScreenPoint({0, 5, 0});
    ExpectNear(screen, {400, 300, glm::length(Vector3(0, -5, 10))}, 1e-2f, "the look-at point is the centre");
    // 200 / 800 and 150 / 600 are both 0.25; z is a depth and passes through unscaled.
    ExpectNear(cam.ScreenToViewportPoint({200, 150, 7}), {0.25f, 0.25f, 7}, 1e-6f, "pixels to fractions");
}

TEST(CameraView, RaysStartOnTheNearPlaneAndPassThroughThePoint) {
    CameraView cam = GameCamera();
    Ray r = cam.ScreenPointToRay({400, 300, 0});
    ExpectNear(r.direction, cam.Forward(), 1e-5f, "the centre ray is the forward axis");
    // Measured along the forward axis, since the near plane lies at a fixed depth and not at a
    // fixed distance from the camera.
    EXPECT_NEAR(glm::dot(r.origin - cam.position, cam.Forward()), cam.nearClip, 1e-4f);
    Vector3 target(2, 0, 6);
    Vector3 vp = cam.WorldToViewportPoint(target);
    Ray through = cam.ViewportPointToRay(vp);
    // The length of the target's offset along the ray. GetPoint at that length is the closest
    // point on the ray, so it equals the target only if the ray passes through it.
    float along = glm::dot(target - through.origin, through.direction);
    ExpectNear(through.GetPoint(along), target, 1e-3f, "the ray reaches the point");
}

TEST(CameraView, FrustumKeepsWhatIsInViewAndDropsWhatIsBehind) {
    CameraView cam;
    Frustum f = Frustum::FromMatrix(cam.ViewProjection());
    EXPECT_TRUE(f.IntersectsSphere({0, 0, 10}, 0.5f));
    EXPECT_FALSE(f.IntersectsSphere({0, 0, -10}, 0.5f));
    // The centre is behind the camera at z -0.2, but the radius of 0.5 reaches z 0.3. Testing
    // centres alone would drop it.
    EXPECT_TRUE(f.IntersectsSphere({0, 0, -0.2f}, 0.5f)) << "a sphere reaching across the near plane";
    EXPECT_FALSE(f.IntersectsSphere({0, 0, 2000}, 1.0f)) << "past the far plane";
    // In front of the camera but far to the side: the sphere begins at x 99 while its depth is
    // only 10.
    EXPECT_FALSE(f.IntersectsSphere({100, 0, 10}, 1.0f));
}
