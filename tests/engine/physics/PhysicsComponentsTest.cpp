// Rigid bodies and colliders on engine objects, headless at fixed steps of 0.02 s (one per frame).
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody.h"
#include "tests/engine/physics/ContactRecorder.h"
#include "tests/support/TestContext.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Each frame is given exactly this length, so one frame runs one fixed step and step counts turn
// into seconds: 200 steps are 4 s.
constexpr float STEP = 0.02f;

// Moves its object like the position-driven swarm: velocity zeroed, then a new place every step.
class Teleporter : public Component {
public:
    // 0.38 in each step of 0.02 s amounts to 19 units per second.
    Vector3 delta{0, 0, 0.38f};
    // Needs a Rigidbody on the same object, so add that first. With the velocity zeroed, the step
    // adds no motion of its own to the written position.
    void FixedUpdate() override {
        GetComponent<Rigidbody>()->SetVelocity(Vector3(0));
        transform().SetPosition(transform().position() + delta);
    }
};

// The world the tests share. Members are built in the order written, and that order matters: the
// physics types are registered before the context exists, and the references after it point into
// that context.
struct PhysicsScene {
    int registered = (RegisterPhysicsTypes(), 0);
    testing_support::TestContext ctx;
    Scene& scene = ctx.scene();
    Layers& layers = ctx.engine().layers();

    PhysicsModule& physics = PhysicsModule::Of(ctx.engine());

    // The step counter is static and outlives a test, so each scene starts it at 0 again.
    PhysicsScene() { ContactRecorder::step = 0; }

    // Place and layer are set before the caller adds colliders, so a collider starts out in the
    // right spot and on the right layer.
    GameObject& Object(const char* name, Vector3 at, const char* layer = "Default") {
        GameObject& o = scene.CreateObject(name);
        o.transform().SetPosition(at);
        o.SetLayer(layers.NameToLayer(layer));
        return o;
    }
    template <class C> C& With(GameObject& o) { return o.AddComponent<C>(); }
    // The box is 1 high and centred at y = -0.5, so its top is at y = 0 and heights in the tests
    // can be read as heights above the ground. On the default "Track" layer it does not stop
    // balls; tests that need it to hold them pass "Default".
    GameObject& Ground(const char* layer = "Track") {
        GameObject& g = Object("Ground", {0, -0.5f, 0}, layer);
        With<BoxCollider>(g).SetSize({30, 1, 60});
        return g;
    }
    // A sphere of radius 0.5 on the "Ball" layer. Since that layer passes through the track, a
    // ball with gravity falls through a plain Ground(); tests that steer the ball turn gravity
    // off.
    GameObject& Ball(Vector3 at, bool gravity = true) {
        GameObject& b = Object("Ball", at, "Ball");
        With<Rigidbody>(b).SetUseGravity(gravity);
        With<SphereCollider>(b);
        return b;
    }
    // The counter goes up before the step runs, so contacts of the first step are recorded with
    // step 1.
    void Steps(int n) {
        for (int i = 0; i < n; ++i) {
            ++ContactRecorder::step;
            ctx.Step(1, STEP);
        }
    }
};

TEST(PhysicsComponents, SphereFallsOntoBoxAndRestsAtItsRadius) {
    PhysicsScene s;
    GameObject& ground = s.Ground("Default");
    auto& heard = s.With<ContactRecorder>(ground);
    GameObject& ball = s.Object("Ball", {0, 4, 0});
    s.With<Rigidbody>(ball);
    s.With<SphereCollider>(ball);
    s.Steps(200);
    EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.02f);
    EXPECT_NEAR(ball.transform().position().x, 0.0f, 1e-4f);
    // Exactly one record: lying on the ground for the rest of the 200 steps must neither repeat
    // the enter nor raise an exit.
    ASSERT_EQ(heard.heard.size(), 1u);
    EXPECT_EQ(heard.heard[0].kind, "collision-enter");
    EXPECT_EQ(heard.heard[0].other, "Ball");
    EXPECT_GE(heard.heard[0].points, 1u);
    // Scaled by 2 the sphere is twice as big and rests twice as high.
    ball.transform().SetPosition({5, 4, 0});
    ball.transform().SetLocalScale({2, 2, 2});
    s.Steps(200);
    EXPECT_NEAR(ball.transform().position().y, 1.0f, 0.03f);
    EXPECT_NEAR(ball.transform().position().x, 5.0f, 0.01f) << "a written position is a teleport";
}

TEST(PhysicsComponents, RigidbodyAddedAtRunTimeMakesTheCollidersOneDynamicBodyAtOnce) {
    PhysicsScene s;
    GameObject& giant = s.Object("Giant", {0, 1, 0}, "GiantBall");
    s.With<SphereCollider>(giant);
    s.Steps(2);
    // The query sphere is centred on the collider, so it finds it wherever the surface lies; the
    // point is that the collider is in the world before the body exists.
    EXPECT_EQ(Physics::OverlapSphere({0, 1, 0}, 0.1f).size(), 1u) << "a static collider before";
    auto& rb = s.With<Rigidbody>(giant);
    rb.SetMass(7);
    rb.SetUseGravity(false);
    // 5000 for one step of 0.02 s gives a speed of 100, and that speed moves the object 2 units
    // within the same step. Were the mass of 7 counted, the speed would be only about 14.3.
    rb.AddForce({0, 0, 5000}, ForceMode::Acceleration);
    s.Steps(1);
    EXPECT_NEAR(rb.velocity().z, 5000 * STEP, 1e-3f) << "mass is ignored";
    EXPECT_NEAR(giant.transform().position().z, 100 * STEP, 1e-3f);
    s.Steps(1);
    EXPECT_NEAR(rb.velocity().z, 100.0f, 1e-3f) << "the acceleration lasted one step";
}

TEST(PhysicsComponents, TeleportedBallRaisesOneTriggerBeginAndOneEndOnBothSides) {
    PhysicsScene s;
    s.Ground();
    GameObject& gate = s.Object("Gate", {0, 1, 10}, "Trigger");
    auto& box = s.With<BoxCollider>(gate);
    // The gate spans z from 9.5 to 10.5, so a ball of radius 0.5 overlaps it while its centre is
    // between 9 and 11. Steps of 0.38 enter at 24 * 0.38 = 9.12 and are past it at 29 * 0.38 =
    // 11.02, so the gate cannot be jumped over.
    box.SetSize({20, 2, 1});
    box.SetIsTrigger(true);
    auto& gateHeard = s.With<ContactRecorder>(gate);
    GameObject& ball = s.Ball({0, 0.5f, 0}, false);
    s.With<Teleporter>(ball);
    auto& ballHeard = s.With<ContactRecorder>(ball);
    s.Steps(60);
    for (auto* r : {&gateHeard, &ballHeard}) {
        // Two records in all: several steps inside the gate must not repeat the enter.
        ASSERT_EQ(r->heard.size(), 2u);
        EXPECT_EQ(r->heard[0].kind, "trigger-enter");
        EXPECT_EQ(r->heard[1].kind, "trigger-exit");
        EXPECT_LT(r->heard[0].step, r->heard[1].step);
    }
    EXPECT_EQ(gateHeard.heard[0].other, "Ball");
    EXPECT_EQ(ballHeard.heard[0].other, "Gate");
    EXPECT_NEAR(ball.transform().position().z, 60 * 0.38f, 1e-3f) << "the trigger does not push";
}

TEST(PhysicsComponents, LayersThatDoNotCollidePassThroughAndRaiseNothing) {
    PhysicsScene s;
    auto& groundHeard = s.With<ContactRecorder>(s.Ground("Track"));
    // It has no Rigidbody, so it stays in the air at y = 1.5, right in the path of the falling
    // ball.
    GameObject& broken = s.Object("Broken", {0, 1.5f, 0}, "PinsBroken");
    s.With<BoxCollider>(broken);
    auto& brokenHeard = s.With<ContactRecorder>(broken);
    GameObject& ball = s.Ball({0, 3, 0});
    auto& ballHeard = s.With<ContactRecorder>(ball);
    // 1.2 s of free fall is about 7 units, which would take the ball from 3 to about -4; anything
    // that stopped it would keep it above -1.
    s.Steps(60);
    EXPECT_LT(ball.transform().position().y, -1.0f) << "balls fall through the track";
    EXPECT_TRUE(ballHeard.heard.empty());
    EXPECT_TRUE(groundHeard.heard.empty());
    EXPECT_TRUE(brokenHeard.heard.empty()) << "and through knocked pins";
}

TEST(PhysicsComponents, BallDrivenIntoStandingPinRaisesCollisionBeginOnBothAndPinMoves) {
    PhysicsScene s;
    s.Ground();
    GameObject& pin = s.Object("Pin", {0, 0.75f, 6}, "Pins");
    s.With<Rigidbody>(pin);
    auto& shape = s.With<CylinderCollider>(pin);
    shape.SetRadius(0.3f);
    shape.SetHeight(1.5f);
    auto& pinHeard = s.With<ContactRecorder>(pin);
    // Lets the pin settle, so that its contact with the track is already recorded and its resting
    // place can be compared later.
    s.Steps(20);
    ASSERT_EQ(pinHeard.Count("collision-enter"), 1) << "standing on the track";
    Vector3 standing = pin.transform().position();
    GameObject& ball = s.Ball({0, 0.5f, 0}, false);
    s.With<Teleporter>(ball);
    auto& ballHeard = s.With<ContactRecorder>(ball);
    // The surfaces meet when the ball's centre reaches 6 - 0.3 - 0.5 = 5.2, which happens in the
    // 14th of these steps at 5.32. After 25 steps the ball is at 9.5, beyond where the pin stood.
    s.Steps(25);
    ASSERT_EQ(ballHeard.Count("collision-enter"), 1);
    EXPECT_EQ(ballHeard.heard[0].other, "Pin");
    EXPECT_GE(ballHeard.heard[0].points, 1u);
    int fromBall = 0;
    // The pin also hears the track, so only its enters from the ball are counted.
    for (const auto& h : pinHeard.heard)
        if (h.kind == "collision-enter" && h.other == "Ball") {
            ++fromBall;
            EXPECT_EQ(h.step, ballHeard.heard[0].step) << "both in the same step";
        }
    EXPECT_EQ(fromBall, 1);
    EXPECT_GT(glm::length(pin.transform().position() - standing), 0.1f);
}

TEST(PhysicsComponents, DestroyingAnObjectMidContactRaisesNothingAfterwards) {
    PhysicsScene s;
    GameObject& ground = s.Ground("Default");
    auto& groundHeard = s.With<ContactRecorder>(ground);
    GameObject& a = s.Object("A", {0, 0.5f, 0});
    s.With<Rigidbody>(a);
    s.With<SphereCollider>(a);
    GameObject& b = s.Object("B", {3, 0.5f, 0});
    s.With<Rigidbody>(b);
    s.With<SphereCollider>(b);
    s.Steps(5);
    ASSERT_EQ(groundHeard.Count("collision-enter"), 2);
    // Two ways of leaving the world during a contact. Neither may raise an exit, so the ground's
    // list must stay at two records through the next ten steps.
    Destroy(a);
    b.SetActive(false);
    s.Steps(10);
    EXPECT_EQ(groundHeard.heard.size(), 2u) << "no exits for a destroyed or deactivated object";
    b.SetActive(true);
    s.Steps(3);
    EXPECT_EQ(groundHeard.Count("collision-enter"), 3) << "back in the world, a new contact";
}

TEST(PhysicsComponents, DestroyedColliderNeverReachesAHandler) {
    PhysicsScene s;
    GameObject& ground = s.Ground("Default");
    auto& groundHeard = s.With<ContactRecorder>(ground);
    // The ground destroys whatever lands on it, as a pin destroys the ball that hits it.
    groundHeard.react = [](const HeardContact&, Collider& other) { Destroy(other.gameObject()); };
    GameObject& ball = s.Object("Ball", {0, 0.5f, 0});
    s.With<Rigidbody>(ball);
    s.With<SphereCollider>(ball);
    int ballHeard = 0;  // the ball's recorder goes with the ball: count outside it
    // One contact means two calls, the ground's and then the ball's. The first destroys the ball,
    // so the second must be dropped even though the contact was already found.
    s.With<ContactRecorder>(ball).react = [&](const HeardContact&, Collider&) { ++ballHeard; };
    s.Steps(3);
    EXPECT_EQ(groundHeard.heard.size(), 1u);
    EXPECT_EQ(ballHeard, 0) << "the ball was destroyed before its turn";
}

TEST(PhysicsComponents, LayerChangeTakesEffectAtTheNextStep) {
    PhysicsScene s;
    s.Ground();
    GameObject& pin = s.Object("Pin", {0, 0.5f, 0}, "Pins");
    s.With<Rigidbody>(pin);
    s.With<BoxCollider>(pin);
    auto& heard = s.With<ContactRecorder>(pin);
    // The layer is changed from inside a contact callback. The handler runs again on the exit,
    // where it sets the same layer once more.
    heard.react = [&](const HeardContact&, Collider&) { pin.SetLayer(s.layers.NameToLayer("Ball")); };
    s.Steps(1);
    ASSERT_EQ(heard.Count("collision-enter"), 1);
    s.Steps(1);
    // Unlike destroying or deactivating an object, a layer change that parts a touching pair does
    // raise an exit.
    EXPECT_EQ(heard.Count("collision-exit"), 1) << "the Ball layer does not touch the track";
    s.Steps(30);
    EXPECT_LT(pin.transform().position().y, -0.5f);
}

TEST(PhysicsComponents, ChildCollidersBelongToTheBodyAndItsObjectHearsTheirContacts) {
    PhysicsScene s;
    s.Ground("Default");
    GameObject& body = s.Object("Body", {0, 3, 0});
    s.With<Rigidbody>(body);
    auto& bodyHeard = s.With<ContactRecorder>(body);
    // The children have colliders but no Rigidbody of their own, so they join the body of their
    // parent, and their distance of 2 to each side keeps it level.
    GameObject& left = s.scene.CreateObject("Left", &body.transform());
    left.transform().SetLocalPosition({-2, 0, 0});
    s.With<BoxCollider>(left);
    auto& leftHeard = s.With<ContactRecorder>(left);
    GameObject& right = s.scene.CreateObject("Right", &body.transform());
    right.transform().SetLocalPosition({2, 0, 0});
    s.With<BoxCollider>(right);
    s.Steps(150);
    EXPECT_NEAR(body.transform().position().y, 0.5f, 0.05f) << "one body resting on both ends";
    EXPECT_NEAR(left.transform().position().x, -2.0f, 0.05f);
    EXPECT_EQ(leftHeard.Count("collision-enter"), 1);
    // One contact for each child collider, though both touch the same ground; the child's own
    // recorder hears only its own.
    EXPECT_EQ(bodyHeard.Count("collision-enter"), 2) << "the body hears both children";
}

TEST(PhysicsComponents, BodyWithChildCollidersComesToRestAndSleeps) {
    // The physics' own write-back moves the children too; that is no change of their place on the
    // body, so the body is not rebuilt (which would wake it every step) and falls asleep.
    PhysicsScene s;
    s.Ground("Default");
    GameObject& body = s.Object("Body", {0, 3, 0});
    // The tilt makes the body land on a corner or edge and roll over before it settles, so the
    // children are carried through many positions.
    body.transform().SetRotation(glm::angleAxis(glm::radians(37.0f), Normalized(Vector3(1, 2, 3))));
    s.With<Rigidbody>(body);
    for (float x : {-1.0f, 1.0f}) {
        GameObject& end = s.scene.CreateObject("End", &body.transform());
        end.transform().SetLocalPosition({x, 0, 0});
        s.With<BoxCollider>(end);
    }
    // 8 s, enough to fall, settle and then lie still long enough to be put to sleep.
    s.Steps(400);
    EXPECT_TRUE(body.GetComponent<Rigidbody>()->IsSleeping());
}

TEST(PhysicsComponents, KinematicBodyFollowsItsTransformAndPushesDynamicOnes) {
    PhysicsScene s;
    s.Ground("Default");
    GameObject& box = s.Object("Box", {0, 0.5f, 0});
    s.With<Rigidbody>(box);
    s.With<BoxCollider>(box);
    GameObject& pusher = s.Object("Pusher", {-3, 0.5f, 0});
    s.With<Rigidbody>(pusher).SetIsKinematic(true);
    s.With<BoxCollider>(pusher);
    for (int i = 0; i < 60; ++i) {
        // Written before each step, so the step sees a move of 0.1. The last value is -3 + 59 *
        // 0.1 = 2.9.
        pusher.transform().SetPosition({-3 + i * 0.1f, 0.5f, 0});
        s.Steps(1);
    }
    EXPECT_NEAR(pusher.transform().position().x, 2.9f, 1e-4f);
    // The pusher's front face ends at 2.9 + 0.5 = 3.4 and the box reaches 0.5 to each side, so a
    // pushed box is near 3.9 or beyond; 3.3 leaves room for overlap.
    EXPECT_GT(box.transform().position().x, 3.3f);
}

TEST(PhysicsComponents, QueriesFindCollidersOnTheMaskedLayers) {
    PhysicsScene s;
    GameObject& ground = s.Ground();
    GameObject& pin = s.Object("Pin", {0, 1, 5}, "Pins");
    s.With<BoxCollider>(pin);
    RaycastHit hit;
    // No step has run yet: a query must find colliders that were only just added. The pin is 1
    // deep around z = 5, so the ray meets its face at 4.5.
    ASSERT_TRUE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "Pin");
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    EXPECT_EQ(hit.rigidbody(), nullptr);
    // The same ray with a mask that leaves out the pin's layer. It runs level at y = 1, above the
    // ground's top at 0, so it finds nothing.
    EXPECT_FALSE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, 100, s.layers.GetMask({"Track"})));
    ASSERT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit, 100, s.layers.GetMask({"Track"})));
    EXPECT_EQ(&hit.collider->gameObject(), &ground);
    EXPECT_EQ(Physics::OverlapSphere({0, 1, 5}, 1, s.layers.GetMask({"Pins"})).size(), 1u);
}

TEST(PhysicsComponents, SceneDataSetsBodiesAndColliders) {
    PhysicsScene s;
    // Builds the objects from scene text, where component types, fields and constraint flags are
    // given by name. The type names are known because the fixture has registered the physics
    // types.
    s.ctx.LoadText(R"({"objects": [
        {"name": "Ground", "layer": "Track", "position": [0, -0.5, 0],
         "components": [{"type": "BoxCollider", "size": [20, 1, 20]}]},
        {"name": "Pin", "layer": "Pins", "position": [0, 3, 0],
         "components": [{"type": "Rigidbody", "mass": 2, "constraints": ["FREEZE_POSITION_X", "FREEZE_ROTATION"]},
                        {"type": "CapsuleCollider", "radius": 0.25, "height": 1.5}]}
    ]})");
    s.Steps(1);
    GameObject* pin = s.ctx.scenes().FindObjectByName("Pin");
    ASSERT_NE(pin, nullptr);
    auto* rb = pin->GetComponent<Rigidbody>();
    EXPECT_EQ(rb->mass(), 2.0f);
    EXPECT_EQ(rb->constraints(), FREEZE_POSITION_X | FREEZE_ROTATION);
    // Without the freeze this speed would carry the pin 20 units along x in the 2 s that follow.
    // The frozen rotation keeps the capsule upright, so its centre rests at half its height, 0.75.
    rb->AddForce({10, 0, 0}, ForceMode::VelocityChange);
    s.Steps(100);
    EXPECT_NEAR(pin->transform().position().y, 0.75f, 0.03f) << "a capsule 1.5 high stands on the ground";
    EXPECT_NEAR(pin->transform().position().x, 0.0f, 1e-4f) << "x is frozen";
}

} // namespace
} // namespace engine
