// The simple follower: a fixed blend per 60th of a second towards an offset from its target.
#include "game/swarm/SimpleCameraController.h"
#include "tests/game/swarm/CameraTestSupport.h"

#include <cmath>
#include <string>

namespace {

using engine::Vector3;
using namespace camera_testing;

// The simple follower with a target object and a second camera it does not move.
struct SimpleWorld {
    // Takes the follower component as JSON and places it as the only component of its object.
    // Building the world already runs the first frame, so tests see the camera after its start
    // placement.
    explicit SimpleWorld(const std::string& follower)
        : world(R"({"name": "Main Camera", "position": [4, 2, -8], "components": [{"type": "Camera"}]},
                   {"name": "Other Camera", "position": [0, 50, 0], "components": [{"type": "Camera", "isMain": false}]},
                   {"name": "Target", "position": [1, 0, 5]},
                   {"name": "Follower", "components": [)" + follower + "]}") {}
    // Must stay declared above the two references, which are looked up in it when the members are
    // initialised.
    swarm_testing::SwarmWorld world;
    engine::Transform& camera = world.Find("Main Camera").transform();
    engine::Transform& target = world.Find("Target").transform();
};

// The world's first frame lasts 0.02 s, 1.2 sixtieths: a blend of 0.5 keeps 0.5^1.2 of the way.
const float KEPT_IN_FIRST_FRAME = std::pow(0.5f, 1.2f);

TEST(SimpleCamera, BlendsAFixedFractionPerSixtiethOfASecond) {
    struct Case {
        const char* what;
        std::string follower;
        Vector3 afterStart;  // the camera before the target moves
        Vector3 afterFrame;  // a 60th of a second after the target moved to (3, 0, 9)
        Vector3 lookPoint;   // the point faced after that frame
    };
    // Expected positions are target plus offset. With the target at (1, 0, 5) and the offset (0,
    // 6, -6) the camera starts at (1, 6, -1), and after the target's move to (3, 0, 9) a full
    // blend puts it at (3, 6, 3). Without a target the goal is the origin: the first frame keeps
    // about 0.435 of (4, 2, -8) and the next halves that. The blended look point ends halfway
    // between (1, 0, 5) and (3, 0, 9), at (2, 0, 7).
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
         Vector3(4, 2, -8) * KEPT_IN_FIRST_FRAME, Vector3(2, 1, -4) * KEPT_IN_FIRST_FRAME, {0, 0, 1}},
        {"the look point blends too", R"({"type": "SimpleCameraController", "target": "Target", "lerpAmount": 1,
            "offset": [0, 6, -6], "lerpLookPoint": true, "lerpLookPointAmount": 0.5})",
         {1, 6, -1}, {3, 6, 3}, {2, 0, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SimpleWorld w(c.follower);
        ExpectNear(w.camera.position(), c.afterStart, 1e-5f, "after the first frame");
        w.target.SetPosition(Vector3(3, 0, 9));
        // A frame of exactly one sixtieth applies the blend amount once, with no fractional power
        // to allow for.
        w.world.Step(1, 1.0f / 60);
        ExpectNear(w.camera.position(), c.afterFrame, 1e-5f, "after a frame");
        auto& follower = *w.world.Find("Follower").GetComponent<SimpleCameraController>();
        ExpectNear(follower.CurrentLookPoint(), c.lookPoint, 1e-5f, "look point");
        // The direction is worked out from where the camera is now, so it holds only if the
        // follower turns the camera after moving it.
        ExpectNear(w.camera.forward(), glm::normalize(c.lookPoint - w.camera.position()), 1e-4f, "facing");
        EXPECT_EQ(w.world.Find("Other Camera").transform().position(), Vector3(0, 50, 0));
    }
}

TEST(SimpleCamera, TakesTheSamePathAtAnyFrameRateAndHoldsStillWhilePaused) {
    // Small blend amounts leave the camera and the look point visibly on their way after half a
    // second, so a path that depends on the frame rate would show.
    const std::string follower = R"({"type": "SimpleCameraController", "target": "Target", "lerpAmount": 0.1,
        "offset": [0, 6, -6], "lerpLookPoint": true, "lerpLookPointAmount": 0.05})";
    struct Seen {
        Vector3 camera, lookPoint;
    };
    auto chase = [&](int fps) {
        SimpleWorld w(follower);
        w.target.SetPosition(Vector3(3, 0, 9));
        // Every rate used is even, so fps / 2 frames make exactly half a second: 15 frames at 30,
        // 120 at 240.
        w.world.Step(fps / 2, 1.0f / static_cast<float>(fps));  // half a second
        return Seen{w.camera.position(), w.world.Find("Follower").GetComponent<SimpleCameraController>()->CurrentLookPoint()};
    };
    const Seen tuned = chase(60);
    // Each blend leaves nine tenths of the remaining way, so after thirty 0.9^30, about 4 %, is
    // left and the camera has covered about 96 % of it. The other rates are then compared with
    // this run.
    ExpectNear(tuned.camera, Vector3(1, 6, -1) + (Vector3(3, 6, 3) - Vector3(1, 6, -1)) * (1 - std::pow(0.9f, 30.0f)),
               1e-4f, "thirty blends of a tenth at 60 fps");
    for (int fps : {30, 120, 240}) {
        SCOPED_TRACE(fps);
        const Seen seen = chase(fps);
        ExpectNear(seen.camera, tuned.camera, 1e-4f, "camera");
        ExpectNear(seen.lookPoint, tuned.lookPoint, 1e-4f, "look point");
    }

    SimpleWorld paused(follower);
    paused.target.SetPosition(Vector3(3, 0, 9));
    const Vector3 before = paused.camera.position();
    // The target has already moved, so the camera has somewhere to go and only the stopped game
    // time holds it in place. The comparison is exact because not even a tiny blend may happen.
    paused.world.engine().time().SetTimeScale(0);
    paused.world.Step(10, 1.0f / 60);
    EXPECT_EQ(paused.camera.position(), before) << "game time stands still, so does the camera";
}

TEST(SimpleCamera, MovesTheCameraItNamesInsteadOfTheMainOne) {
    SimpleWorld w(R"({"type": "SimpleCameraController", "camera": "Other Camera", "target": "Target",
                      "lerpAmount": 1, "offset": [0, 6, -6]})");
    // No step is needed: the follower places its camera at the full offset in the world's first
    // frame. The main camera must still be where the scene put it.
    EXPECT_EQ(w.world.Find("Other Camera").transform().position(), Vector3(1, 6, -1));
    EXPECT_EQ(w.camera.position(), Vector3(4, 2, -8));
}

} // namespace
