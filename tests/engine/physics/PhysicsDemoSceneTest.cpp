// The PhysicsDemo scene: balls dropped on a ramp roll through a trigger gate into pins, and the
// contact loggers report it.
#include "engine/core/Log.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/RenderTypes.h"
#include "tests/support/TestContext.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(PhysicsDemoScene, BallsPassTheGateAndHitThePins) {
    RegisterPhysicsTypes();
    RegisterRenderTypes();  // the scene also shows what happens, for a window
    testing_support::TestContext ctx;
    LogCapture log;
    ctx.scenes().LoadScene("PhysicsDemo");
    ctx.Step(300);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_TRUE(log.Contains("Pin1 hits Track"));
    EXPECT_TRUE(log.Contains("Gate enters trigger with Ball1"));
    EXPECT_TRUE(log.Contains("Gate exits trigger with Ball1"));
    EXPECT_TRUE(log.Contains("Ball1 enters trigger with Gate"));
    bool pinHit = false;
    for (const auto& e : log.Entries()) pinHit = pinHit || (e.text.rfind("Pin", 0) == 0 && e.text.find("hits Ball") != std::string::npos);
    EXPECT_TRUE(pinHit) << "a ball reaches the pins";
}

} // namespace
} // namespace engine
