// 2D bodies, colliders and spring joints on engine objects, headless at fixed steps of 0.02 s.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Physics2DModule.h"
#include "engine/physics2d/Physics2DTypes.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/physics2d/SpringJoint2D.h"
#include "tests/support/TestContext.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

struct Scene2D {
    // The comma runs the registration and leaves 0 in the member. Members initialise in
    // declaration order, so this must stay first for the types to be registered before the context
    // is built, and the two references below must stay after the context they are taken from.
    int registered = (RegisterPhysics2DTypes(), 0);
    testing_support::TestContext ctx;
    Scene& scene = ctx.scene();
    Physics2DModule& physics = Physics2DModule::Of(ctx.engine());

    GameObject& Object(const char* name, Vector2 at, const char* layer = "Default") {
        GameObject& o = scene.CreateObject(name);
        o.transform().SetPosition({at, 0});
        o.SetLayer(ctx.engine().layers().NameToLayer(layer));
        return o;
    }
    // The spring tests pass a gravity scale of 0, so that the joint and the velocities they set
    // are what move the disc.
    Rigidbody2D& Disc(GameObject& o, float radius = 0.25f, float gravityScale = 1) {
        auto& rb = o.AddComponent<Rigidbody2D>();
        rb.SetGravityScale(gravityScale);
        o.AddComponent<CircleCollider2D>().SetRadius(radius);
        return rb;
    }
    // Adding a half rounds to the nearest step: 0.02 s gives 1.5, cut to 1 step, and 5 s gives
    // 250. Plain truncation could lose a step when the division lands just under a whole number.
    void Seconds(float s) { ctx.Step(static_cast<int>(s / 0.02f + 0.5f), 0.02f); }
};

Vector2 At(const GameObject& o) { return Vector2(o.transform().position()); }

TEST(Physics2D, SpringJointToTheWorldSettlesAtItsDistance) {
    Scene2D s;
    GameObject& bob = s.Object("Bob", {3, 0});
    s.Disc(bob, 0.25f, 0);
    auto& spring = bob.AddComponent<SpringJoint2D>();
    spring.SetConnectedAnchor({0, 0});
    spring.SetDistance(1.5f);
    spring.SetFrequency(2);
    spring.SetDampingRatio(0.7f);
    s.Seconds(5);
    EXPECT_NEAR(glm::length(At(bob)), 1.5f, 0.01f);
    EXPECT_NEAR(At(bob).y, 0.0f, 1e-3f) << "pulled straight in";
    EXPECT_NEAR(glm::length(bob.GetComponent<Rigidbody2D>()->velocity()), 0.0f, 0.01f);
    // Switched off, it lets go.
    spring.SetEnabled(false);
    // Bob sits about 1.5 out along x, so 2 units a second outwards for a second takes it to about
    // 3.5. A spring still pulling would bring it back towards 1.5.
    bob.GetComponent<Rigidbody2D>()->SetVelocity({2, 0});
    s.Seconds(1);
    EXPECT_GT(glm::length(At(bob)), 3.0f);
}

TEST(Physics2D, AutomaticDistanceIsTheSeparationWhenTheJointIsMade) {
    Scene2D s;
    GameObject& a = s.Object("A", {0, 0});
    GameObject& b = s.Object("B", {2, 0});
    s.Disc(a, 0.1f, 0);
    auto& rbB = s.Disc(b, 0.1f, 0);
    auto& spring = a.AddComponent<SpringJoint2D>();
    spring.SetConnectedBody(&rbB);
    spring.SetAnchor({0, 0.5f});  // set after adding, as the blob does: the joint is made at the step
    spring.SetFrequency(5);
    spring.SetDampingRatio(1);
    s.Seconds(0.02f);
    // From A's anchor at (0, 0.5) to B at (2, 0) is the root of 2² + 0.5² = 4.25. An anchor left
    // at A's centre would have given 2.
    EXPECT_NEAR(spring.distance(), std::sqrt(4.25f), 1e-4f);
    rbB.SetVelocity({3, 0});
    s.Seconds(4);
    // The anchor turns with A.
    Vector2 anchor(a.transform().TransformPoint({0, 0.5f, 0}));
    // Measured between the two objects where they are now, since the joint ties them to each other
    // and not to a point in the world.
    EXPECT_NEAR(glm::length(At(b) - anchor), std::sqrt(4.25f), 0.05f);
}

TEST(Physics2D, PolygonPointsReadBackAsWrittenAndShapeTheCollider) {
    Scene2D s;
    GameObject& l = s.Object("L", {10, 0});
    auto& poly = l.AddComponent<PolygonCollider2D>();
    // An L: the notch at the top right is outside.
    std::vector<Vector2> outline = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
    // Path points are relative to the object at x = 10, while the queries below take world points:
    // local (0.5, 1.5) is asked for as (10.5, 1.5). No step runs in between, so the queries must
    // already see the new outline.
    poly.SetPath(0, outline);
    EXPECT_EQ(poly.GetPath(0), outline);
    EXPECT_EQ(poly.points(), outline);
    EXPECT_EQ(poly.pathCount(), 1);
    EXPECT_TRUE(poly.OverlapPoint({10.5f, 1.5f}));
    EXPECT_TRUE(poly.OverlapPoint({11.5f, 0.5f}));
    EXPECT_FALSE(poly.OverlapPoint({11.5f, 1.5f})) << "the notch";
    EXPECT_EQ(Physics2D::OverlapPoint({10.5f, 0.5f}), &poly);
    EXPECT_EQ(Physics2D::OverlapPoint({11.5f, 1.5f}), nullptr);
    poly.SetPathCount(2);
    poly.SetPath(1, {{5, 5}, {6, 5}, {6, 6}});
    // Local (5.8, 5.2) lies under the slanted edge of the second path's triangle, well away from
    // the L, so only that path can contain it.
    EXPECT_TRUE(poly.OverlapPoint({15.8f, 5.2f}));
    // With two paths the valid indices are 0 and 1, so 2 is the first one past the end.
    EXPECT_THROW(poly.GetPath(2), ArgumentOutOfRange);
}

TEST(Physics2D, PolygonWithNearlyRepeatedPointsStillMakesItsCollider) {
    // A drawn outline often has two points a hair apart; the sliver between them is no shape.
    Scene2D s;
    GameObject& o = s.Object("Square", {0, 0});
    auto& poly = o.AddComponent<PolygonCollider2D>();
    poly.SetPoints({{0, 0}, {1, 0}, {1.001f, 0}, {1, 1}, {0, 1}});
    EXPECT_TRUE(poly.OverlapPoint({0.5f, 0.5f}));
    EXPECT_FALSE(poly.OverlapPoint({1.5f, 0.5f}));
    // Nothing is checked after these five steps; they show that the world can be stepped with this
    // collider in it.
    s.Seconds(0.1f);
}

TEST(Physics2D, DiscRestsOnStaticGroundAndPassesLayersThatDoNotCollide) {
    Scene2D s;
    GameObject& ground = s.Object("Ground", {0, -0.5f}, "Default");
    // The top edge is at -0.5 + 0.5 = 0, so a disc of radius 0.25 comes to rest with its centre at
    // 0.25.
    ground.AddComponent<PolygonCollider2D>().SetPoints({{-10, -0.5f}, {10, -0.5f}, {10, 0.5f}, {-10, 0.5f}});
    GameObject& track = s.Object("Track", {20, -0.5f}, "Track");
    track.AddComponent<PolygonCollider2D>().SetPoints({{-5, -0.5f}, {5, -0.5f}, {5, 0.5f}, {-5, 0.5f}});
    GameObject& disc = s.Object("Disc", {0, 3});
    s.Disc(disc, 0.25f);
    GameObject& ball = s.Object("Ball", {20, 3}, "Ball");
    s.Disc(ball, 0.25f);
    s.Seconds(3);
    EXPECT_NEAR(At(disc).y, 0.25f, 0.02f);
    // The track's bottom edge is at y = -1, so a centre below -2 means the ball went right through
    // and did not just sink in.
    EXPECT_LT(At(ball).y, -2.0f) << "the Ball layer does not touch the track";
}

TEST(Physics2D, SceneDataBuildsBodiesJointsAndMaterials) {
    Scene2D s;
    // Bob names its connected body by object name. Frequency 0 makes the joint rigid, and its
    // automatic distance comes from the starting positions, 2 apart. The static anchor stays put
    // while gravity pulls on Bob.
    s.ctx.LoadText(R"({"objects": [
        {"name": "Anchor", "position": [0, 0, 0],
         "components": [{"type": "Rigidbody2D", "bodyType": "STATIC"}, {"type": "CircleCollider2D", "radius": 0.1}]},
        {"name": "Bob", "position": [0, -2, 0],
         "components": [{"type": "Rigidbody2D", "mass": 2, "sharedMaterial": {"friction": 0.1, "bounciness": 0.5}},
                        {"type": "CircleCollider2D", "radius": 0.1},
                        {"type": "SpringJoint2D", "connectedBody": "Anchor", "frequency": 0, "autoConfigureDistance": true}]}
    ]})");
    s.Seconds(2);
    GameObject* bob = s.ctx.scenes().FindObjectByName("Bob");
    ASSERT_NE(bob, nullptr);
    auto* rb = bob->GetComponent<Rigidbody2D>();
    EXPECT_EQ(rb->mass(), 2.0f);
    EXPECT_EQ(rb->sharedMaterial().bounciness, 0.5f);
    EXPECT_NEAR(bob->GetComponent<SpringJoint2D>()->distance(), 2.0f, 1e-4f);
    EXPECT_NEAR(At(*bob).y, -2.0f, 0.02f) << "a rigid joint holds the hanging bob";
}

} // namespace
} // namespace engine
