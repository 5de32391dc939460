// The camera springs, the swarm follower and the simple follower.
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "framework/helpers/FPSDisplay.h"
#include "framework/helpers/Maths.h"
#include "game/swarm/CameraController.h"
#include "game/swarm/GameplayCameraController.h"
#include "game/swarm/SimpleCameraController.h"
#include "tests/game/swarm/SwarmFixture.h"

#include <cmath>
#include <limits>

namespace {

using engine::Vector3;
using swarm_testing::SwarmWorld;

// Rejects NaN as well as both infinities, in whichever component they appear.
bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool Finite(const engine::Quaternion& q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

// The tolerance applies to each axis on its own, not to the distance between the points. With 0
// the components must be equal, and a NaN component fails at any tolerance.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

// A gameplay scene with injection, a main camera on springs and the swarm follower.
constexpr const char* FOLLOW_SCENE = R"(
  {"name": "Installer", "components": [{"type": "SwarmTestInstaller"}]},
  {"name": "Input", "components": [{"type": "InputManager"}]},
  {"name": "Main Camera", "components": [{"type": "Camera"},
    {"type": "CameraController", "AngularFrequency": 4, "Damping": 0.7, "LAAngularFrequency": 3, "LADamping": 0.9}]},
  {"name": "Follower", "components": [{"type": "GameplayCameraController",
    "offset": [2, 8, -12], "lookAtOffset": [0, 3, 1]}]})";

// One loaded gameplay scene with direct handles on its camera parts. The handles refer into
// `world`, so `world` has to stay the first member: it must be loaded before the lookups below
// run.
struct FollowWorld {
    SwarmWorld world{FOLLOW_SCENE};
    CameraController& springs = *world.Find("Main Camera").GetComponent<CameraController>();
    GameplayCameraController& follower = *world.Find("Follower").GetComponent<GameplayCameraController>();
    engine::Transform& camera = world.Find("Main Camera").transform();
};

TEST(GameplayCamera, BacksOffAlongTheOffsetAsTheSwarmSpreads) {
    // The same values as in FOLLOW_SCENE; a change there has to be repeated here.
    const Vector3 offset(2, 8, -12), lookAtOffset(0, 3, 1);
    struct Case {
        std::vector<float> xs;
        float multiplier;
    };
    // The outermost balls are up to 7 apart in the cases with multiplier 1, 8 and 9 apart for
    // 1.25, and 10 and 18 apart for 1.5. With 1.25 the offset (2, 8, -12) becomes (2.5, 10, -15).
    const Case cases[] = {
        {{0, 0, 0}, 1},          {{1, -2, 4}, 1},   {{-4, 3, 0}, 1},    {{7, 0, -1}, 1.25f},
        {{0, -7, 2}, 1.25f},     {{10, 0, 0}, 1.5f}, {{-3, 15, 0}, 1.5f},
    };
    for (const Case& c : cases) {
        // A new world per case, because the follower treats its first update differently from
        // later ones.
        FollowWorld w;
        ASSERT_TRUE(w.follower.cameraController) << "injected";
        // The swarm gets one ball for each listed x before the balls are placed.
        w.world.swarm().SetBallsAmount(static_cast<int>(c.xs.size()));
        w.world.PlaceBallsAtX(c.xs);
        Vector3 centre = w.world.swarm().GetAveragePosition();
        // Called directly and with no step afterwards, so the targets are read as the follower set
        // them, before the springs move on.
        w.follower.OnGameStateFixedUpdate();
        ExpectNear(w.springs.TargetPos(), centre + offset * c.multiplier, 1e-4f, "target");
        // The look-at offset is not scaled: only the camera backs off, while the point it looks at
        // stays at the same place relative to the swarm.
        ExpectNear(w.springs.LookAtTarget(), centre + lookAtOffset, 1e-4f, "look-at target");
        float span = w.world.swarm().GetSpan();
        // The displayed values are static and outlive a world, so the text must be the one written
        // for this case's span.
        EXPECT_EQ(Orvane::Helpers::FPSDisplay::customValues().at("Span").value, fmt::format("{}", span));
    }
}

TEST(GameplayCamera, PlacesTheCameraOnceThenTheSpringCarriesIt) {
    FollowWorld w;
    // Off the origin on purpose: the target's x becomes 3 + 2 = 5 while the placement's x is 2, so
    // the two cannot be confused.
    w.world.PlaceBallsAtX({3});
    w.follower.OnGameStateFixedUpdate();
    // The first step puts the camera on the offset itself: the swarm starts at the origin.
    ExpectNear(w.camera.position(), Vector3(2, 8, -12), 0, "placed");
    // Taken after the first update, which places the camera and also sets the target for the
    // spring.
    Vector3 target = w.springs.TargetPos();

    // One physics step of the position spring from rest at the placement, with the scene's values.
    auto [expected, velocity] = Maths::NumericSpring(Vector3(2, 8, -12), Vector3(0), target, 0.7f, 4.0f, 0.02f);
    // Exactly one step, to match the single 0.02 s spring step computed above from zero velocity.
    w.world.Step();
    ExpectNear(w.camera.position(), expected, 1e-5f, "one step");

    // Later steps retarget but never place again.
    for (int i = 0; i < 200; ++i) {
        // If an update placed the camera again, it would be thrown back to the offset and end 3
        // units from its target in x.
        w.follower.OnGameStateFixedUpdate();
        w.world.Step();
    }
    // 200 steps are 4 s. With damping 0.7 and frequency 4 the swing dies away at about 2.8 per
    // second, which leaves far less than 0.05.
    ExpectNear(w.camera.position(), w.springs.TargetPos(), 0.05f, "settled on the target");
}

TEST(CameraSprings, SetPosJumpsThenTheSpringReturnsToTheOldTarget) {
    FollowWorld w;
    w.springs.SetTargetPos(Vector3(0, 10, -10));
    // Moves the camera at once, without waiting for a step, as the next check shows.
    w.springs.SetPos(Vector3(6, 0, 0));
    EXPECT_EQ(w.camera.position(), Vector3(6, 0, 0));
    EXPECT_EQ(w.springs.TargetPos(), Vector3(0, 10, -10)) << "SetPos leaves the target alone";
    float before = glm::length(w.camera.position() - w.springs.TargetPos());
    w.world.Step();
    float after = glm::length(w.camera.position() - w.springs.TargetPos());
    EXPECT_LT(after, before);
    // The lower bound rules out a snap to the target, which would also pass the check that the
    // distance shrinks.
    EXPECT_GT(after, 0.5f * before) << "carried on the spring, not jumped";
}

TEST(CameraSprings, TheLookAtPointLagsAndTheCameraFacesIt) {
    FollowWorld w;
    w.springs.AngularFrequency = 20;
    w.springs.Damping = 1;
    w.springs.LAAngularFrequency = 2;
    w.springs.LADamping = 1;
    // Camera and position target coincide, so the position spring has nothing to do and only the
    // look-at point moves.
    w.springs.SetPos(Vector3(0, 5, -10));
    w.springs.SetTargetPos(Vector3(0, 5, -10));
    w.springs.LookAt(Vector3(30, 0, 20));
    w.world.Step(10);

    Vector3 eye = w.camera.position(), la = w.springs.LookAtPosition(), laTarget = w.springs.LookAtTarget();
    EXPECT_GT(glm::length(laTarget - la), 10.0f) << "the look-at spring is still far behind";
    // Uses the current look-at point, which the spring carries, rather than the point passed to
    // LookAt.
    ExpectNear(w.camera.forward(), glm::normalize(la - eye), 1e-4f, "faces the look-at point");
    EXPECT_LT(glm::dot(w.camera.forward(), glm::normalize(laTarget - eye)), 0.99f);
}

TEST(CameraSprings, NothingNonFiniteReachesTheCamera) {
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    FollowWorld w;
    // At rest at the origin the camera looks at its own position: it keeps its rotation.
    w.world.Step(3);
    EXPECT_TRUE(Finite(w.camera.rotation()));
    EXPECT_EQ(w.camera.position(), Vector3(0));

    // Valid targets come first, so that the checks can show the rejected calls left them
    // unchanged.
    w.springs.SetTargetPos(Vector3(0, 4, -4));
    w.springs.LookAt(Vector3(0, 0, 3));
    int warnings = w.world.log.Count(engine::LogLevel::Warning);
    // One bad component is enough for the whole vector to be refused: the valid zeros beside it
    // are not taken over.
    w.springs.SetTargetPos(Vector3(nan, 0, 0));
    w.springs.LookAt(Vector3(0, inf, 0));
    w.springs.SetPos(Vector3(0, 0, -inf));
    EXPECT_EQ(w.springs.TargetPos(), Vector3(0, 4, -4));
    EXPECT_EQ(w.springs.LookAtTarget(), Vector3(0, 0, 3));
    EXPECT_EQ(w.world.log.Count(engine::LogLevel::Warning), warnings + 1) << "warned once";
    // Steps after the rejected calls, since a bad value kept inside a spring would show only once
    // the spring moves.
    w.world.Step(5);
    EXPECT_TRUE(Finite(w.camera.position()));
    EXPECT_TRUE(Finite(w.camera.rotation()));

    // A frequency whose square overflows: the step has no finite value, the camera lands on its target.
    w.springs.AngularFrequency = 1e30f;
    // Both springs are made to overflow, so position and look-at point must each fall back to
    // their own target.
    w.springs.LAAngularFrequency = 1e30f;
    w.world.Step();
    EXPECT_EQ(w.camera.position(), Vector3(0, 4, -4));
    EXPECT_EQ(w.springs.LookAtPosition(), Vector3(0, 0, 3));
    EXPECT_TRUE(Finite(w.camera.rotation()));
}

// The simple follower with a target object and a second camera it does not move.
struct SimpleWorld {
    // `follower` is the complete JSON object of the component under test. The main camera starts
    // at (4, 2, -8), away from the positions the cases expect, so a camera that was not moved is
    // noticed.
    explicit SimpleWorld(const std::string& follower)
        : world(R"({"name": "Main Camera", "position": [4, 2, -8], "components": [{"type": "Camera"}]},
                   {"name": "Other Camera", "position": [0, 50, 0], "components": [{"type": "Camera", "isMain": false}]},
                   {"name": "Target", "position": [1, 0, 5]},
                   {"name": "Follower", "components": [)" + follower + "]}") {}
    // Declared ahead of the references below, which are looked up in it.
    SwarmWorld world;
    engine::Transform& camera = world.Find("Main Camera").transform();
    engine::Transform& target = world.Find("Target").transform();
};

TEST(SimpleCamera, BlendsAFixedFractionPerFrame) {
    struct Case {
        const char* what;
        std::string follower;
        Vector3 afterStart;  // the camera before the target moves
        Vector3 afterFrame;  // one frame after the target moved to (3, 0, 9)
        Vector3 lookPoint;   // the point faced after that frame
    };
    // With the target at (1, 0, 5) and offset (0, 6, -6) the camera starts at (1, 6, -1); the move
    // to (3, 0, 9) gives (3, 6, 3) at lerp 1. The start ignores the lerp amount, so lerp 0 gets
    // there too and then stays. Without a target or an instant start, 0.5 halves (4, 2, -8) to (2,
    // 1, -4) and then (1, 0.5, -2). A look point blended by 0.5 ends midway between (1, 0, 5) and
    // (3, 0, 9), at (2, 0, 7).
    const Case cases[] = {
        {"lerp 1 follows exactly", R"({"type": "SimpleCameraController", "target": "Target", "lerpAmount": 1,
            "offset": [0, 6, -6], "lookAtOffset": [0, 1, 0]})",
         {1, 6, -1}, {3, 6, 3}, {3, 1, 9}},
        {"lerp 0 never moves after the start", R"({"type": "SimpleCameraController", "target": "Target",
            "lerpAmount": 0, "offset": [0, 6, -6]})",
         {1, 6, -1}, {1, 6, -1}, {3, 0, 9}},
        {"above 1 counts as 1", R"({"type": "SimpleCameraController", "target": "Target", "lerpAmount": 3,
            "offset": [0, 6, -6]})",
         {1, 6, -1}, {3, 6, 3}, {3, 0, 9}},
        {"no target: towards the origin, looking along +z", R"({"type": "SimpleCameraController",
            "setInstantAtStart": false, "lerpAmount": 0.5})",
         {2, 1, -4}, {1, 0.5f, -2}, {0, 0, 1}},
        {"the look point blends too", R"({"type": "SimpleCameraController", "target": "Target", "lerpAmount": 1,
            "offset": [0, 6, -6], "lerpLookPoint": true, "lerpLookPointAmount": 0.5})",
         {1, 6, -1}, {3, 6, 3}, {2, 0, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SimpleWorld w(c.follower);
        // No step is needed before this check: building the world has already run the first frame.
        ExpectNear(w.camera.position(), c.afterStart, 1e-5f, "after the first frame");
        w.target.SetPosition(Vector3(3, 0, 9));
        w.world.Step();
        ExpectNear(w.camera.position(), c.afterFrame, 1e-5f, "after a frame");
        auto& follower = *w.world.Find("Follower").GetComponent<SimpleCameraController>();
        ExpectNear(follower.CurrentLookPoint(), c.lookPoint, 1e-5f, "look point");
        // Measured from where the camera is after the frame, so it must be turned after it has
        // moved, not before.
        ExpectNear(w.camera.forward(), glm::normalize(c.lookPoint - w.camera.position()), 1e-4f, "facing");
        // This camera is marked as not main, and a follower that names no camera must leave it
        // alone.
        EXPECT_EQ(w.world.Find("Other Camera").transform().position(), Vector3(0, 50, 0));
    }
}

TEST(SimpleCamera, MovesTheCameraItNamesInsteadOfTheMainOne) {
    SimpleWorld w(R"({"type": "SimpleCameraController", "camera": "Other Camera", "target": "Target",
                      "lerpAmount": 1, "offset": [0, 6, -6]})");
    // The named camera is placed at target plus offset, (1, 0, 5) + (0, 6, -6), and the main
    // camera keeps its position from the scene.
    EXPECT_EQ(w.world.Find("Other Camera").transform().position(), Vector3(1, 6, -1));
    EXPECT_EQ(w.camera.position(), Vector3(4, 2, -8));
}

} // namespace
