// The finish: merge batches, the giant ball's growth, the aim, the shot and the win, in game time.
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "framework/effects/EasyEffects.h"
#include "framework/gui/FullscreenInputTarget.h"
#include "framework/gui/NGUIFullscreenInputTarget.h"
#include "framework/helpers/FPSDisplay.h"
#include "framework/messaging/Mediator.h"
#include "game/flow/GameMessages.h"
#include "game/swarm/CameraController.h"
#include "game/swarm/Constants.h"
#include "game/swarm/FinishSequenceController.h"
#include "game/swarm/GiantBallPosition.h"
#include "game/swarm/IBall.h"
#include "tests/game/swarm/SwarmFixture.h"

#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace {

using engine::Vector3;
using swarm_testing::SwarmWorld;

// The finish's expected camera targets and the resting place of the merged balls are all written
// relative to this point, so moving it moves every expectation along with the marker.
const Vector3 P(0, 1, 60);

// A giant ball with a switched-off trail, and an arrow.
const char* const GIANT_BALL = R"({"name": "TestGiantBall", "layer": "GiantBall",
  "components": [{"type": "SphereCollider", "radius": 0.5}],
  "children": [{"name": "Trail", "active": false, "components": [{"type": "ParticleSystem"}]}]})";
const char* const ARROW = R"({"name": "TestArrow", "children": [{"name": "Tip", "position": [0, 0, 2]}]})";

// Ends in a comma on purpose: FinishWorld appends one of the tap target strings directly behind it
// to complete the list of scene objects.
const std::string OBJECTS = R"(
  {"name": "Installer", "components": [{"type": "SwarmTestInstaller"}]},
  {"name": "Input", "components": [{"type": "InputManager"}]},
  {"name": "Main Camera", "components": [{"type": "Camera"}, {"type": "CameraController", "Damping": 1}]},
  {"name": "Finish", "components": [{"type": "FinishSequenceController",
    "giantBallPrefab": "TestGiantBall", "arrowPrefab": "TestArrow"}]},)";
// The two fullscreen tap targets the finish listens to.
const std::string WIDGET_TAP = R"({"name": "Tap", "components": [{"type": "NGUIFullscreenInputTarget"}]})";
// Here the target sits below a canvas, so a lookup of plain "Tap" misses it and Frame falls back
// to "Canvas/Tap".
const std::string CANVAS_TAP =
    R"({"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
         {"name": "Tap", "components": [{"type": "FullscreenInputTarget"}]}]})";
const char* const EFFECTS = R"(
  {"name": "giant-ball-charge-1", "particleSystem": "giant-ball-charge-1"},
  {"name": "giant-ball-charge-short", "particleSystem": "giant-ball-charge-short"})";

// A gameplay scene at the finish: `balls` balls, a giant ball marker at P unless told otherwise.
struct FinishWorld {
    explicit FinishWorld(int balls, bool marker = true, float frameTime = 0.02f, const std::string& tap = WIDGET_TAP)
        : objects(OBJECTS + tap),
          world(swarm_testing::WorldExtras{objects, EFFECTS, {{"TestGiantBall", GIANT_BALL}, {"TestArrow", ARROW}}}),
          dt(frameTime) {
        // The display values are static and outlive a world. Without the reset, Aim() could return
        // the last value of an earlier run and the waits on it would end at once.
        Orvane::Helpers::FPSDisplay::ResetForTests();
        if (marker) {
            engine::GameObject& m = world.scene().CreateObject("GiantBallPosition");
            m.AddComponent<GiantBallPosition>();
            m.transform().SetPosition(P);
        }
        world.swarm().SetBallsAmount(balls);
        // Each win is stored with its game time, so tests can check both how many came and when.
        // The callback captures this, so a FinishWorld must not be copied or moved.
        world.Find("Mediator").GetComponent<Mediator>()->Subscribe<GameMessages::GameOverWin>(
            MediatorCallback<GameMessages::GameOverWin>([this](GameMessages::GameOverWin&) { wins.push_back(Now()); }));
        // One frame at the test's own frame time passes before the test takes over, which is why
        // durations are measured from a stored Now() and not from zero.
        world.Step(1, dt);
    }

    float Now() { return world.engine().time().time(); }
    FinishSequenceController& finish() { return *world.Find("Finish").GetComponent<FinishSequenceController>(); }
    CameraController& springs() { return *world.Find("Main Camera").GetComponent<CameraController>(); }
    engine::GameObject* GiantBall() { return world.scene().FindByPath("TestGiantBall"); }
    engine::GameObject* Arrow() { return world.scene().FindByPath("TestArrow"); }
    // Empty until the finish first publishes its aim, so tests also use it as the sign that the
    // arrow's wait is over and a tap will count.
    std::optional<std::string> Aim() {
        auto& values = Orvane::Helpers::FPSDisplay::customValues();
        auto it = values.find("SHOOT DIR");
        return it == values.end() ? std::nullopt : std::optional(it->second.value);
    }
    // A ball's body turning kinematic marks it as merging. Merged balls stay in the swarm, so the
    // count keeps growing from batch to batch and the difference between two frames is a batch.
    int KinematicBalls() {
        int n = 0;
        for (const auto& b : world.swarm().Balls())
            if (b && b->gameObject().GetComponent<engine::Rigidbody>()->isKinematic()) ++n;
        return n;
    }
    // One frame; with `press` the fullscreen target gets a tap that the frame's updates see.
    void Frame(bool press = false) {
        engine::GameObject* tap = world.scene().FindByPath("Tap");
        if (!tap) tap = &world.Find("Canvas/Tap");
        // Just one of these two pointers is set, depending on which tap string the world was built
        // with; the press and the release both choose by it.
        auto* widget = tap->GetComponent<Orvane::Helpers::NGUIFullscreenInputTarget>();
        auto* canvas = tap->GetComponent<Orvane::Helpers::FullscreenInputTarget>();
        engine::PointerEventData data;
        if (press) widget ? widget->OnPointerDown() : canvas->OnPointerDown(data);
        world.Step(1, dt);
        // The release waits until the step is done, so the target is held down through all of that
        // frame's updates.
        if (press) widget ? widget->OnPointerUp() : canvas->OnPointerUp(data);
    }
    // Frames until the merge is over, recording each batch's size.
    std::vector<int> MergeBatches() {
        std::vector<int> batches;
        int before = KinematicBalls();
        if (before) batches.push_back(before);  // the set-up frame may already fly one
        // Needs the arrow to exist already, so call it only after OnGameStateEnter in a world with
        // a marker. The limit of 2000 frames turns a merge that never finishes into a failed
        // comparison instead of a hang.
        for (int i = 0; i < 2000 && !Arrow()->activeSelf(); ++i) {
            Frame();
            int now = KinematicBalls();
            // Frames between batches change nothing and are skipped. Two batches in one frame
            // would be recorded as a single larger one.
            if (now != before) batches.push_back(now - before);
            before = now;
        }
        return batches;
    }

    std::string objects;
    SwarmWorld world;
    float dt;
    std::vector<float> wins;
};

// Each batch is a fifth of the balls still waiting, rounded up, but at least six or whatever is
// left. For 31 balls, 31/5 rounds up to 7, and the remaining 24 go as four sixes because a fifth
// of 24 is only 5.
TEST(FinishSequence, MergesInBatchesOfAFifthAndAtLeastSix) {
    struct Case {
        int balls;
        std::vector<int> batches;
        float finalScale;
        float mass;
    };
    // Scale grows by 6/140 per ball from 2, and mass by 13/159 per ball after the first from 7: 30
    // balls give about 3.29 and 9.37. The last row shows the caps, since 250 balls would otherwise
    // reach about 12.7 and 27.4 instead of 8 and 20.
    const Case cases[] = {
        {30, {6, 6, 6, 6, 6}, 2 + 6 * 30 / 140.0f, 7 + 13 * 29 / 159.0f},
        {31, {7, 6, 6, 6, 6}, 2 + 6 * 31 / 140.0f, 7 + 13 * 30 / 159.0f},
        {100, {20, 16, 13, 11, 8, 7, 6, 6, 6, 6, 1}, 2 + 6 * 100 / 140.0f, 7 + 13 * 99 / 159.0f},
        {250, {50, 40, 32, 26, 21, 17, 13, 11, 8, 7, 6, 6, 6, 6, 1}, 8, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.balls);
        FinishWorld w(c.balls);
        float start = w.Now();
        w.finish().OnGameStateEnter();
        EXPECT_EQ(w.GiantBall()->transform().localScale(), Vector3(0.01f));
        std::vector<int> batches = w.MergeBatches();
        EXPECT_EQ(batches, c.batches);
        // A batch every 0.2 s of frame time, the first 0.2 s in (the countdown may need one frame
        // more to drop to 0); the arrow comes with the step after the last.
        float count = static_cast<float>(c.batches.size());
        // For 30 balls, five batches at 0.02 s a frame, the two bounds allow 1.0 to 1.12 s.
        EXPECT_GE(w.Now() - start, 0.2f * count);
        EXPECT_LE(w.Now() - start, (0.2f + w.dt) * count + w.dt + 1e-4f);
        EXPECT_EQ(w.world.swarm().BallCount(), c.balls) << "merged balls stay in the swarm";

        for (int i = 0; i < 40; ++i) w.Frame();  // past the arrow's 0.5 s wait
        // Merged balls are switched off and left at the marker, not destroyed, so the references
        // in the swarm's list can be followed here without a check.
        for (const auto& b : w.world.swarm().Balls()) {
            EXPECT_FALSE(b->gameObject().activeSelf());
            EXPECT_LT(glm::length(b->position() - P), 1e-3f);
        }
        EXPECT_NEAR(w.GiantBall()->transform().localScale().x, c.finalScale, 1e-4f);
        w.Frame(true);
        // The mass can be read only after the shot, because the giant ball has no Rigidbody before
        // it. 80 frames are 1.6 s, enough for the 1.3 s from tap to shot.
        for (int i = 0; i < 80; ++i) w.Frame();
        auto* body = w.GiantBall()->GetComponent<engine::Rigidbody>();
        ASSERT_NE(body, nullptr);
        EXPECT_NEAR(body->mass(), c.mass, 1e-4f);
    }
}

TEST(FinishSequence, TheSlideSlowsByTheSameShareEachSecondAtAnyFrameRate) {
    // Tuned as 3 % of the speed lost each frame at 60 frames a second: a tenth of a second in,
    // before the first batch flies, a lone ball slides at 0.97^6 of the swarm's speed.
    const float expected = Constants::MOVE_SPEED * std::pow(0.97f, 6.0f);
    for (int fps : {30, 60, 120}) {
        SCOPED_TRACE(fps);
        FinishWorld w(1, true, 1.0f / static_cast<float>(fps));
        engine::Transform& ball = w.world.Ball(0);
        w.finish().OnGameStateEnter();  // the set-up frame's step
        const int steps = fps / 10;
        // Entering the state is the first step and the measured frame the last. At 60 frames a
        // second four frames pass here, 1 + 4 + 1 = 6; at 30 it is one, 1 + 1 + 1 = 3.
        for (int i = 1; i < steps - 1; ++i) w.Frame();
        const float before = ball.position().z;
        w.Frame();
        // Distance over frame time is the speed within that single frame, about 0.833 of
        // MOVE_SPEED whatever the frame rate.
        EXPECT_NEAR((ball.position().z - before) / w.dt, expected, expected * 1e-4f);
    }
}

TEST(FinishSequence, BallsLostOnTheWayAreLeftOut) {
    FinishWorld w(40);
    w.finish().OnGameStateEnter();
    for (int i = 0; i < 9; ++i) w.Frame();
    // Pins near the finish take 35 of the waiting balls in the frame of the first batch (their
    // objects go only at the end of that frame).
    const auto& balls = w.world.swarm().Balls();
    // Works on a copy of the references because Destroy takes a ball out of the swarm at once,
    // which would change the list during the loop.
    std::vector<engine::Ref<engine::Transform>> lost(balls.begin(), balls.begin() + 35);
    for (const auto& b : lost) b->gameObject().GetComponent<IBall>()->Destroy();
    // Five balls remain of forty. A fifth of them would be one and the minimum is six, so all five
    // fly together and the merge ends after one batch.
    EXPECT_EQ(w.MergeBatches(), std::vector<int>{5});
    EXPECT_TRUE(w.Arrow()->activeSelf());
    for (int i = 0; i < 40; ++i) w.Frame();
    w.Frame(true);
    for (int i = 0; i < 80; ++i) w.Frame();
    // The mass counts the five that flew, the scale grew by their share of the forty.
    ASSERT_NE(w.GiantBall()->GetComponent<engine::Rigidbody>(), nullptr);
    EXPECT_NEAR(w.GiantBall()->GetComponent<engine::Rigidbody>()->mass(), 7 + 13 * 4 / 159.0f, 1e-4f);
    // Growth goes by equal factors: the full forty would reach 2 + 240/140, about 3.71, so five of
    // them reach its eighth root, about 1.18. The mass above uses the plain count instead, 7 + 13
    // * 4/159, about 7.33.
    EXPECT_NEAR(w.GiantBall()->transform().localScale().x, std::pow(2 + 6 * 40 / 140.0f, 5 / 40.0f), 1e-4f);
    EXPECT_EQ(w.world.log.Count(engine::LogLevel::Error), 0);
}

// Twenty and twenty-one are the two sides of the threshold. No frame runs after entering, so the
// targets must already be set inside OnGameStateEnter.
TEST(FinishSequence, MovesTheCameraAtSetUpOnlyForMoreThanTwentyBalls) {
    for (int balls : {20, 21}) {
        FinishWorld w(balls);
        // Arbitrary targets that the finish would not set itself, so an untouched camera can be
        // told from a moved one.
        w.springs().SetTargetPos(Vector3(1, 2, 3));
        w.springs().LookAt(Vector3(4, 5, 6));
        w.finish().OnGameStateEnter();
        if (balls == 20) {
            EXPECT_EQ(w.springs().TargetPos(), Vector3(1, 2, 3));
            EXPECT_EQ(w.springs().LookAtTarget(), Vector3(4, 5, 6));
        } else {
            EXPECT_EQ(w.springs().TargetPos(), P + Vector3(20, 0, -20));
            EXPECT_EQ(w.springs().LookAtTarget(), P);
        }
    }
}

// With no balls the merge is skipped within the entering call itself. The giant ball keeps its
// starting scale of 0.01, and the mass stays at its lower limit of 7, where the per-ball formula
// would give slightly less.
TEST(FinishSequence, AnEmptySwarmGoesStraightToTheArrowAndShootsTheSmallestBall) {
    for (const std::string& tap : {WIDGET_TAP, CANVAS_TAP}) {
        SCOPED_TRACE(tap);
        FinishWorld w(0, true, 0.02f, tap);
        w.finish().OnGameStateEnter();
        ASSERT_NE(w.Arrow(), nullptr);
        EXPECT_TRUE(w.Arrow()->activeSelf()) << "arrow phase in the set-up frame";
        EXPECT_EQ(w.springs().TargetPos(), P + Vector3(0, 20, -20));
        EXPECT_EQ(w.springs().LookAtTarget(), P + Vector3(0, 0, 10));
        // 30 frames are 0.6 s, past the arrow's wait of 0.5 s; a tap before that would be ignored.
        for (int i = 0; i < 30; ++i) w.Frame();
        w.Frame(true);
        for (int i = 0; i < 80; ++i) w.Frame();
        EXPECT_EQ(w.GiantBall()->transform().localScale(), Vector3(0.01f));
        ASSERT_NE(w.GiantBall()->GetComponent<engine::Rigidbody>(), nullptr);
        EXPECT_FLOAT_EQ(w.GiantBall()->GetComponent<engine::Rigidbody>()->mass(), 7);
    }
}

// The aim value each frame of a run without a tap (frame 0 is the frame after the start).
std::vector<std::string> AimTrace(float frameTime, int frames) {
    FinishWorld w(0, true, frameTime);
    w.finish().OnGameStateEnter();
    std::vector<std::string> trace;
    for (int i = 0; i < frames; ++i) {
        w.Frame();
        // Frames before the first aim still add a blank entry, so an index into the trace is also
        // a frame number.
        trace.push_back(w.Aim().value_or(""));
    }
    return trace;
}

TEST(FinishSequence, TheShotFollowsTheAimOfTheTapFrame) {
    // 5/64 s frames make every aim step exactly 1/16, so the swing passes 0.5, 1 and 0 exactly.
    const float frameTime = 5.0f / 64;
    // 60 frames cover about 4.7 s, which is 60/16 = 3.75 units of swing and so enough to reach
    // both ends.
    const std::vector<std::string> trace = AimTrace(frameTime, 60);
    struct Case {
        std::string aim;  // the first frame showing it: the swing leaves 0.5 upwards, so "0.5" is on the way back
        float degrees;
    };
    // The angle is 60 degrees times the distance from 0.5, which gives 30 either way at the ends.
    const Case cases[] = {{"0.5", 0}, {"1", 30}, {"0", -30}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.aim);
        int frame = -1;
        for (int i = 0; i < static_cast<int>(trace.size()) && frame < 0; ++i)
            if (trace[i] == c.aim) frame = i;
        ASSERT_GE(frame, 0) << "the swing never reads " << c.aim;

        FinishWorld w(0, true, frameTime);
        w.finish().OnGameStateEnter();
        // Replays the untapped run up to the frame before the wanted one, so the tap falls in the
        // very frame whose aim the trace recorded. This relies on two runs with equal frame times
        // being identical.
        for (int i = 0; i < frame; ++i) w.Frame();
        w.Frame(true);
        ASSERT_EQ(w.Aim(), c.aim);
        float yaw = glm::degrees(std::atan2(w.Arrow()->transform().forward().x, w.Arrow()->transform().forward().z));
        EXPECT_NEAR(yaw, c.degrees, 1e-3f) << "arrow";
        for (int i = 0; i < 30; ++i) w.Frame();
        auto* body = w.GiantBall()->GetComponent<engine::Rigidbody>();
        ASSERT_NE(body, nullptr);
        // Only the horizontal part is compared, so vertical motion does not matter. One step of
        // 5000 over 0.02 s gives a speed of 100.
        Vector3 v = body->velocity();
        EXPECT_NEAR(glm::degrees(std::atan2(v.x, v.z)), c.degrees, 0.01f) << "shot";
        EXPECT_NEAR(std::hypot(v.x, v.z), 5000 * 0.02f, 0.01f) << "one physics step of the acceleration";
        EXPECT_EQ(w.Aim(), c.aim) << "the aim stops at the tap";
    }
}

TEST(FinishSequence, APressDuringTheArrowsWaitIsNotSeen) {
    FinishWorld w(0);
    w.finish().OnGameStateEnter();
    // The arrow wait is 0.5 s: its frames get a tap each, and none of them counts.
    for (int i = 0; i < 24; ++i) w.Frame(true);
    EXPECT_FALSE(w.Aim().has_value()) << "still waiting";
    // Two more seconds without a tap: a press remembered from the wait would have led to a shot by
    // now.
    for (int i = 0; i < 100; ++i) w.Frame();
    EXPECT_TRUE(w.Arrow()->activeSelf());
    EXPECT_EQ(w.GiantBall()->GetComponent<engine::Rigidbody>(), nullptr) << "no shot";
    EXPECT_TRUE(w.wins.empty());
}

TEST(FinishSequence, ChargesShootsAndWinsFivePointThreeSecondsAfterTheTap) {
    FinishWorld w(25);
    w.finish().OnGameStateEnter();
    // 25 balls merge in five batches, about 1.1 s, and the arrow waits 0.5 s, so the 4 s allowed
    // here leave plenty of room.
    for (int i = 0; i < 200 && !w.Aim(); ++i) w.Frame();
    ASSERT_TRUE(w.Aim().has_value());
    w.Frame(true);
    const float tap = w.Now();

    w.Frame();
    EXPECT_TRUE(w.Arrow()->activeSelf()) << "still shown through the 0.5 s wait";
    for (int i = 0; i < 25; ++i) w.Frame();
    EXPECT_FALSE(w.Arrow()->activeSelf()) << "charging";
    EXPECT_EQ(w.springs().TargetPos(), P + Vector3(0, 10, -20));
    EXPECT_EQ(w.springs().LookAtTarget(), P + Vector3(0, 0, 10));
    EXPECT_EQ(w.GiantBall()->GetComponent<engine::Rigidbody>(), nullptr) << "not yet shot";

    // Together with the 26 frames above this makes 81, or 1.62 s after the tap, while the shot is
    // due at 1.3 s.
    for (int i = 0; i < 55; ++i) w.Frame();
    engine::GameObject& ball = *w.GiantBall();
    ASSERT_NE(ball.GetComponent<engine::Rigidbody>(), nullptr) << "shot 1.3 s after the tap";
    EXPECT_TRUE(ball.transform().Find("Trail")->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(w.world.Find("Main Camera").GetComponent<engine::Camera>()->fieldOfView, 75);
    auto& effects = *w.world.Find("GameEasyEffects").GetComponent<Orvane::EasyEffects>();
    // The flag makes a missing effect fail the test; the loop alone would pass without checking
    // anything.
    bool chargeFound = false;
    for (const auto& running : effects.RunningInstances())
        if (running.name == "giant-ball-charge-1") {
            chargeFound = true;
            EXPECT_FALSE(running.ps->GetComponent<engine::ParticleSystem>()->isEmitting());
            EXPECT_NEAR(running.ps->transform().localScale().x, 9, 1e-4f);
        }
    EXPECT_TRUE(chargeFound);

    for (int i = 0; i < 250 && w.wins.empty(); ++i) w.Frame();
    ASSERT_EQ(w.wins.size(), 1u);
    // The win may not come early beyond rounding, and three waits of up to one late frame each
    // allow 5.3 to 5.36 s.
    EXPECT_GE(w.wins[0] - tap, 5.3f - 1e-4f);
    EXPECT_LE(w.wins[0] - tap, 5.3f + 3 * w.dt + 1e-4f) << "no more than a frame late per wait";
    for (int i = 0; i < 50; ++i) w.Frame();
    EXPECT_EQ(w.wins.size(), 1u) << "the routine has ended";
}

TEST(FinishSequence, WithoutAMarkerNothingIsSpawnedAndNothingIsWon) {
    FinishWorld w(10, false);
    w.finish().OnGameStateEnter();
    // Eight seconds with a tap every tenth frame would be enough for ten balls to merge, shoot and
    // win if a marker were there.
    for (int i = 0; i < 400; ++i) w.Frame(i % 10 == 0);
    EXPECT_TRUE(w.world.log.Contains("No GiantBallPosition found", engine::LogLevel::Error));
    EXPECT_EQ(w.GiantBall(), nullptr);
    EXPECT_EQ(w.Arrow(), nullptr);
    EXPECT_TRUE(w.world.Find("GameEasyEffects").GetComponent<Orvane::EasyEffects>()->RunningInstances().empty());
    EXPECT_EQ(w.KinematicBalls(), 0);
    EXPECT_TRUE(w.wins.empty());
}

} // namespace
