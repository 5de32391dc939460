/*
 * Checks the upper bound that BestLineBound gives for the size of the swarm in a level, first on
 * small levels made from gate lists, then on the game's own level collection. The gate lists
 * become template JSON and go through the template library, so the bound is read from components
 * just as it is for a real level. The second test compares the bound with the maxBalls setting of
 * the swarm.
 */
#include "engine/core/Engine.h"
#include "engine/data/TemplateLibrary.h"
#include "game/flow/LevelBound.h"
#include "game/flow/LevelCollection.h"
#include "game/swarm/SwarmSettings.h"
#include "tests/game/flow/FlowFixture.h"
#include "tests/support/TestContext.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A level root with one gate per entry: {z, x, operation, value}.
struct Gate {
    float z, x;
    const char* op;
    int value;
};

std::string LevelJson(const std::vector<Gate>& gates) {
    std::string json = R"({"name": "L", "components": [{"type": "LevelBuilder"}], "children": [)";
    for (std::size_t i = 0; i < gates.size(); ++i) {
        const Gate& g = gates[i];
        json += (i ? "," : "") + std::string(R"({"name": "G)") + std::to_string(i) + R"(", "position": [)" +
                std::to_string(g.x) + ", 0, " + std::to_string(g.z) +
                R"(], "components": [{"type": "MathBallTrigger", "operation": ")" + g.op +
                R"(", "operationValue": )" + std::to_string(g.value) + "}]}";
    }
    return json + "]}";
}

// The count starts at 1, and gates with the same z form one row. In the pair case row 10 offers 1
// + 5 = 6 or 1 * 2 = 2, then row 30 offers 6 * 2 = 12 or 6 + 4 = 10, so the bound is 12. In the
// toll case 20 is halved to 10 before it is tripled to 30.
TEST(LevelBound, TakesEachRowAtItsBestAndPaysTheTolls) {
    flow_testing::RegisterFlowTestTypes();
    struct Case {
        const char* what;
        std::vector<Gate> gates;
        int bound;
    } cases[] = {
        {"no gates", {}, 1},
        {"the better of a pair, whichever side", {{10, -5, "ADD", 5}, {10, 5, "MULTIPLY", 2}, {30, -5, "MULTIPLY", 2}, {30, 5, "ADD", 4}}, 12},
        {"order along the track, not in the file", {{30, 0, "MULTIPLY", 3}, {10, 0, "ADD", 9}}, 30},
        {"a toll lowers what comes after", {{10, 0, "ADD", 19}, {20, 0, "DIVIDE", 2}, {30, 0, "MULTIPLY", 3}}, 30},
        {"the peak counts, not the end", {{10, 0, "ADD", 99}, {20, 0, "SUBTRACT", 90}}, 100},
        {"a failing gate changes nothing", {{10, 0, "ADD", 0}, {20, 0, "ADD", 4}}, 5},
        {"held just past the cap", {{10, 0, "MULTIPLY", 2000000000}, {20, 0, "MULTIPLY", 2000000000}}, 5001},
        {"an empty swarm ends the level", {{10, 0, "SUBTRACT", 5}, {20, 0, "ADD", 900}}, 1},
    };
    for (const auto& c : cases) {
        // A fresh context per case lets each one register its level under the same name "L".
        testing_support::TestContext ctx;
        engine::GameObject* level = ctx.engine().templates().AddFromText("L", LevelJson(c.gates));
        ASSERT_NE(level, nullptr) << c.what;
        EXPECT_EQ(BestLineBound(*level, 5000), c.bound) << c.what;
    }
}

TEST(LevelBound, NoShippedLevelLetsTheBestLinePassMaxBalls) {
    flow_testing::RegisterFlowTestTypes();
    testing_support::TestContext ctx;
    int maxBalls = SwarmSettings::Of(ctx.engine()).maxBalls;
    engine::GameObject* collection = ctx.engine().templates().Get("Levels");
    ASSERT_NE(collection, nullptr);
    const auto* levels = collection->GetComponent<LevelCollection>();
    ASSERT_NE(levels, nullptr);
    // Keeps the loop below from passing on a short or empty collection.
    ASSERT_GE(levels->Length(), 20);
    for (int i = 0; i < levels->Length(); ++i) {
        const engine::GameObject* level = (*levels)[i].root.Get();
        ASSERT_NE(level, nullptr) << i;
        // The bound is held just past the cap, so a level that exceeds it shows as maxBalls + 1,
        // however large the real count.
        EXPECT_LE(BestLineBound(*level, maxBalls), maxBalls) << level->name();
    }
}

} // namespace
