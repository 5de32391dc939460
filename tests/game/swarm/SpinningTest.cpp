/*
 * Steps spinners loaded from JSON and one built in code, and reads their transforms to pin down
 * how start angle, velocity and axis combine. It uses a bare TestContext instead of the swarm's
 * world, so the gameplay types have to be registered before any scene text is loaded.
 */
#include "game/swarm/Spinning.h"
#include "tests/game/swarm/SwarmFixture.h"

namespace {

TEST(Spinning, StartsAtItsAngleAndTurnsAtItsVelocity) {
    testing_support::TestContext ctx;
    swarm_testing::RegisterGameplayTypes();
    ctx.LoadText(R"({"objects": [
        {"name": "S", "rotation": [0, 0, 0], "components": [{"type": "Spinning", "velocity": 90, "initial": 30}]},
        {"name": "Tipped", "rotation": [90, 0, 0], "components": [{"type": "Spinning", "axis": [0, 0, 2], "velocity": -180}]}
    ]})");
    // atan2(x, z) is 0 when forward points along +z and grows towards +x, which matches a positive
    // turn about the y axis.
    auto yaw = [&](const char* name) {
        engine::Vector3 f = ctx.scenes().FindObjectByName(name)->transform().forward();
        return glm::degrees(std::atan2(f.x, f.z));
    };
    ctx.Step(1, 0.25f);
    EXPECT_NEAR(yaw("S"), 30 + 22.5f, 1e-3f);
    ctx.Step(3, 0.25f);
    EXPECT_NEAR(yaw("S"), 30 + 90, 1e-3f);
    // The axis is the object's own: tipped forward, its own z points down and it turns about that.
    engine::Transform& tipped = ctx.scenes().FindObjectByName("Tipped")->transform();
    // The axis has length 2, yet -180 degrees a second still gives a half turn in one second: the
    // length does not scale the speed.
    EXPECT_NEAR(tipped.forward().y, -1, 1e-4f);
    EXPECT_NEAR(tipped.up().z, -1, 1e-4f) << "a half turn about its own z in a second";
}

TEST(Spinning, AZeroAxisIsRefusedInDataAndLeavesTheRotationAloneFromCode) {
    testing_support::TestContext ctx;
    swarm_testing::RegisterGameplayTypes();
    EXPECT_THROW(ctx.LoadText(R"({"objects": [{"name": "S", "components": [{"type": "Spinning", "axis": [0, 0, 0]}]}]})"),
                 engine::EngineError);
    engine::GameObject& o = ctx.scene().CreateObject("Coded");
    auto& spinning = o.AddComponent<Spinning>();
    spinning.axis = engine::Vector3(0);
    spinning.initial = 180;  // a half turn about nothing normalises to NaN
    ctx.Step(2, 0.1f);
    engine::Quaternion q = o.transform().rotation();
    EXPECT_EQ(q, engine::Quaternion(1, 0, 0, 0));
}

} // namespace
