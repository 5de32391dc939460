// The swarm follower: where it puts the camera springs' targets.
#include "framework/helpers/FPSDisplay.h"
#include "framework/helpers/Maths.h"
#include "tests/game/swarm/CameraTestSupport.h"

namespace {

using engine::Vector3;
using namespace camera_testing;

TEST(GameplayCamera, BacksOffAlongTheOffsetAsTheSwarmSpreads) {
    const Vector3 offset(2, 8, -12), lookAtOffset(0, 3, 1);
    struct Case {
        std::vector<float> xs;
        float multiplier;
    };
    const Case cases[] = {
        {{0, 0, 0}, 1},          {{1, -2, 4}, 1},   {{-4, 3, 0}, 1},    {{7, 0, -1}, 1.25f},
        {{0, -7, 2}, 1.25f},     {{10, 0, 0}, 1.5f}, {{-3, 15, 0}, 1.5f},
    };
    for (const Case& c : cases) {
        FollowWorld w;
        ASSERT_TRUE(w.follower.cameraController) << "injected";
        w.world.swarm().SetBallsAmount(static_cast<int>(c.xs.size()));
        w.world.PlaceBallsAtX(c.xs);
        Vector3 centre = w.world.swarm().GetAveragePosition();
        w.follower.OnGameStateFixedUpdate();
        ExpectNear(w.springs.TargetPos(), centre + offset * c.multiplier, 1e-4f, "target");
        ExpectNear(w.springs.LookAtTarget(), centre + lookAtOffset, 1e-4f, "look-at target");
        float span = w.world.swarm().GetSpan();
        EXPECT_EQ(Orvane::Helpers::FPSDisplay::customValues().at("Span").value, fmt::format("{}", span));
    }
}

TEST(GameplayCamera, PlacesTheCameraOnceThenTheSpringCarriesIt) {
    FollowWorld w;
    w.world.PlaceBallsAtX({3});
    w.follower.OnGameStateFixedUpdate();
    // The first step puts the camera on the offset itself: the swarm starts at the origin.
    ExpectNear(w.camera.position(), Vector3(2, 8, -12), 0, "placed");
    Vector3 target = w.springs.TargetPos();

    // One physics step of the position spring from rest at the placement, with the scene's values.
    auto [expected, velocity] = Maths::NumericSpring(Vector3(2, 8, -12), Vector3(0), target, 0.7f, 4.0f, 0.02f);
    w.world.Step();
    ExpectNear(w.camera.position(), expected, 1e-5f, "one step");

    // Later steps retarget but never place again.
    for (int i = 0; i < 200; ++i) {
        w.follower.OnGameStateFixedUpdate();
        w.world.Step();
    }
    ExpectNear(w.camera.position(), w.springs.TargetPos(), 0.05f, "settled on the target");
}

} // namespace
