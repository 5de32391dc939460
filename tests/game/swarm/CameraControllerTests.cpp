// The camera springs: placement, the two springs, and nothing non-finite reaching the camera.
#include "tests/game/swarm/CameraTestSupport.h"

#include <limits>

namespace {

using engine::Vector3;
using namespace camera_testing;

TEST(CameraSprings, SetPosJumpsThenTheSpringReturnsToTheOldTarget) {
    FollowWorld w;
    // The target is set before the jump so that there is an old target for SetPos to leave alone.
    w.springs.SetTargetPos(Vector3(0, 10, -10));
    w.springs.SetPos(Vector3(6, 0, 0));
    EXPECT_EQ(w.camera.position(), Vector3(6, 0, 0));
    EXPECT_EQ(w.springs.TargetPos(), Vector3(0, 10, -10)) << "SetPos leaves the target alone";
    float before = glm::length(w.camera.position() - w.springs.TargetPos());
    w.world.Step();
    // The distance starts at sqrt(36 + 100 + 100), about 15.4, and one step must bring it below
    // that but not under about 7.7.
    float after = glm::length(w.camera.position() - w.springs.TargetPos());
    EXPECT_LT(after, before);
    EXPECT_GT(after, 0.5f * before) << "carried on the spring, not jumped";
}

TEST(CameraSprings, TheLookAtPointLagsAndTheCameraFacesIt) {
    FollowWorld w;
    w.springs.AngularFrequency = 20;
    w.springs.Damping = 1;
    // The look-at spring is ten times slower than the position spring, so after 0.2 s it has
    // covered only a small part of the roughly 36 units to its target.
    w.springs.LAAngularFrequency = 2;
    w.springs.LADamping = 1;
    w.springs.SetPos(Vector3(0, 5, -10));
    w.springs.SetTargetPos(Vector3(0, 5, -10));
    w.springs.LookAt(Vector3(30, 0, 20));
    w.world.Step(10);

    Vector3 eye = w.camera.position(), la = w.springs.LookAtPosition(), laTarget = w.springs.LookAtTarget();
    EXPECT_GT(glm::length(laTarget - la), 10.0f) << "the look-at spring is still far behind";
    ExpectNear(w.camera.forward(), glm::normalize(la - eye), 1e-4f, "faces the look-at point");
    // A dot product under 0.99 means more than 8 degrees between the view and the look-at target,
    // so the camera cannot be facing the target itself.
    EXPECT_LT(glm::dot(w.camera.forward(), glm::normalize(laTarget - eye)), 0.99f);
}

TEST(CameraSprings, NothingNonFiniteReachesTheCamera) {
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    FollowWorld w;
    // At rest at the origin the camera looks at its own position: it keeps its rotation.
    w.world.Step(3);
    // The direction to look in has zero length here, and normalising it would give NaN.
    EXPECT_TRUE(Finite(w.camera.rotation()));
    EXPECT_EQ(w.camera.position(), Vector3(0));

    w.springs.SetTargetPos(Vector3(0, 4, -4));
    w.springs.LookAt(Vector3(0, 0, 3));
    // Counted beforehand, so that warnings from loading the scene do not matter: three rejected
    // calls may add just one.
    int warnings = w.world.log.Count(engine::LogLevel::Warning);
    w.springs.SetTargetPos(Vector3(nan, 0, 0));
    w.springs.LookAt(Vector3(0, inf, 0));
    w.springs.SetPos(Vector3(0, 0, -inf));
    EXPECT_EQ(w.springs.TargetPos(), Vector3(0, 4, -4));
    EXPECT_EQ(w.springs.LookAtTarget(), Vector3(0, 0, 3));
    EXPECT_EQ(w.world.log.Count(engine::LogLevel::Warning), warnings + 1) << "warned once";
    w.world.Step(5);
    EXPECT_TRUE(Finite(w.camera.position()));
    EXPECT_TRUE(Finite(w.camera.rotation()));

    // A frequency whose square overflows: the step has no finite value, the camera lands on its target.
    w.springs.AngularFrequency = 1e30f;
    // 1e30 squared is 1e60, far above the largest float of about 3.4e38.
    w.springs.LAAngularFrequency = 1e30f;
    w.world.Step();
    // Compared exactly, since a fallback to the target leaves no rounding from a spring step.
    EXPECT_EQ(w.camera.position(), Vector3(0, 4, -4));
    EXPECT_EQ(w.springs.LookAtPosition(), Vector3(0, 0, 3));
    EXPECT_TRUE(Finite(w.camera.rotation()));
}

} // namespace
