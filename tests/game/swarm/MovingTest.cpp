/*
 * Drives an obstacle with the Moving component through frames of chosen lengths and checks where
 * it stands after each one. The component's fields mostly come from a JSON fragment, so the
 * defaults, the turning at both ends and the refusal of a zero axis go through the same loading as
 * scene data. One case sets the axis from code instead.
 */
#include "game/swarm/Moving.h"
#include "tests/game/swarm/SwarmFixture.h"

#include <gmock/gmock.h>

namespace {

// One obstacle "M" at (0, 1, 10) with the given Moving fields.
engine::GameObject& Load(testing_support::TestContext& ctx, const std::string& fields) {
    swarm_testing::RegisterGameplayTypes();
    // The comma is added only when there are fields, so an empty fragment loads the defaults as
    // valid JSON.
    ctx.LoadText(R"({"objects": [{"name": "M", "position": [0, 1, 10], "components": [{"type": "Moving")" +
                 (fields.empty() ? "" : ", " + fields) + "}]}]}");
    return *ctx.scenes().FindObjectByName("M");
}

// Positions along x after each frame of the given lengths.
std::vector<float> Track(const std::string& fields, const std::vector<float>& frames) {
    testing_support::TestContext ctx;
    engine::GameObject& m = Load(ctx, fields);
    std::vector<float> xs;
    for (float dt : frames) {
        ctx.Step(1, dt);
        engine::Vector3 p = m.transform().position();
        EXPECT_FLOAT_EQ(p.y, 1);
        EXPECT_FLOAT_EQ(p.z, 10);
        xs.push_back(p.x);
    }
    return xs;
}

TEST(Moving, SlidesBetweenTheEndsAndTurns) {
    // x is (progress - 0.5) * length, so progress 0.2 of 15 gives -4.5. Speed counts lengths per
    // second: with length 4 and speed 1, 0.25 s moves 1 unit. A frame that reaches an end shows
    // that end, and the next one moves back.
    struct Case {
        const char* fields;
        std::vector<float> frames, xs;
    } cases[] = {
        // Defaults: from the placed centre, 2 s end to end over 15 units.
        {"", {0.25f, 0.25f, 0.25f, 0.25f, 0.25f, 0.25f}, {1.875f, 3.75f, 5.625f, 7.5f, 5.625f, 3.75f}},
        // At the far end going on: it turns in its first frame.
        {R"("initialProgress": 1, "direction": 1)", {0.1f, 0.1f}, {7.5f, 6.75f}},
        {R"("initialProgress": 0, "direction": -1)", {0.1f, 0.1f}, {-7.5f, -6.75f}},
        // Any negative direction is -1.
        {R"("direction": -5, "length": 4, "speed": 1)", {0.25f, 0.25f, 0.25f, 0.25f}, {-1, -2, -1, 0}},
        {R"("speed": 0, "initialProgress": 0.2)", {0.25f, 0.25f}, {-4.5f, -4.5f}},
    };
    for (const auto& c : cases) {
        std::vector<float> xs = Track(c.fields, c.frames);
        ASSERT_EQ(xs.size(), c.xs.size());
        for (std::size_t i = 0; i < xs.size(); ++i) EXPECT_NEAR(xs[i], c.xs[i], 1e-4f) << c.fields << " frame " << i;
    }
}

TEST(Moving, TheAxisIsNormalised) {
    testing_support::TestContext ctx;
    engine::GameObject& m = Load(ctx, R"("axis": [0, 0, 3], "initialProgress": 1, "length": 2)");
    ctx.Step(1, 0.01f);
    // Half the length of 2 beyond z = 10 is 11; an axis left at length 3 would give 13.
    EXPECT_NEAR(m.transform().position().z, 11, 1e-5f);
}

TEST(Moving, AZeroAxisIsRefusedInDataAndStandsStillFromCode) {
    testing_support::TestContext ctx;
    swarm_testing::RegisterGameplayTypes();
    try {
        ctx.LoadText(R"({"objects": [{"name": "M", "components": [{"type": "Moving", "axis": [0, 0, 0]}]}]})");
        ADD_FAILURE() << "loaded";
    } catch (const engine::EngineError& e) {
        EXPECT_THAT(e.what(), testing::HasSubstr("/objects/0/components/0/axis"));
        EXPECT_THAT(e.what(), testing::HasSubstr("direction"));
    }
    engine::GameObject& o = ctx.scene().CreateObject("Coded");
    o.transform().SetPosition({2, 0, 5});
    auto& moving = o.AddComponent<Moving>();
    // Set from code, the axis skips the check made on loading, so the component itself has to cope
    // with it.
    moving.axis = engine::Vector3(0);
    ctx.Step(3, 0.1f);
    EXPECT_EQ(o.transform().position(), engine::Vector3(2, 0, 5));
}

} // namespace
