/*
 * Checks when a giant pin counts as fallen: each case loads a fresh scene, runs one frame, moves
 * and tilts the pin by hand and asks IsStanding().
 */
#include "game/swarm/GiantPin.h"
#include "tests/game/swarm/SwarmFixture.h"

namespace {

TEST(GiantPin, StandsUntilItSlidesTwoUnitsOrLeansSixtyDegrees) {
    struct Case {
        float slide, tilt;
        bool standing;
    } cases[] = {
        {0, 0, true},      {1.9f, 0, true},  {2, 0, false},   {0, 59.5f, true},
        {0, 60.5f, false}, {0, 120, false},  {0, 180, false}, {0.6f, 25, true},  // a wobble
        {3, 10, false},
    };
    swarm_testing::RegisterGameplayTypes();
    for (const auto& c : cases) {
        testing_support::TestContext ctx;
        ctx.LoadText(R"({"objects": [{"name": "G", "position": [4, 0, 100], "components": [{"type": "GiantPin"}]}]})");
        ctx.Step();
        engine::GameObject& g = *ctx.scenes().FindObjectByName("G");
        g.transform().SetPosition(engine::Vector3(4, 0, 100) + engine::Vector3(c.slide, 0, 0));
        // The axis is horizontal, so the tilt is the lean from upright: 59.5 degrees still stands,
        // 60.5 does not, and 180 is upside down.
        g.transform().SetRotation(engine::AngleAxis(c.tilt, engine::Vector3(1, 0, 1)));
        EXPECT_EQ(g.GetComponent<GiantPin>()->IsStanding(), c.standing) << "slid " << c.slide << ", tilted " << c.tilt;
    }
}

} // namespace
