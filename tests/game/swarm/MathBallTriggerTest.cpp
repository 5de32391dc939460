/*
 * Checks the ball-count gates in layers, from the bare arithmetic to a ball passing through a gate
 * in a scene. Execute computes a float, ResultFor rounds it and holds it in range, and the trigger
 * applies that count to the swarm once. A result that cannot be used is logged as an error and
 * leaves both the swarm and the gate as they were. The label's text and its hiding of the used
 * gate are checked along with this.
 */
#include "game/swarm/MathBallTrigger.h"
#include "game/swarm/MathBallTriggerDisplay.h"
#include "engine/render/TextMesh.h"
#include "tests/game/swarm/SwarmFixture.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <limits>

namespace {

using swarm_testing::SwarmWorld;

// A gate across the track ahead of the swarm, with its label.
std::string Gate(const std::string& operation, int value) {
    // The value is written into the JSON unquoted, as a number. The label names its gate through
    // the trigger field, so the two object names have to agree.
    return R"({"name": "Gate", "layer": "Trigger", "position": [0, 1, 20], "components": [
        {"type": "BoxCollider", "isTrigger": true, "size": [20, 4, 1]},
        {"type": "MathBallTrigger", "operation": ")" + operation + R"(", "operationValue": )" +
           std::to_string(value) + R"(}]},
      {"name": "Label", "position": [0, 4, 20], "components": [
        {"type": "TextMesh", "text": "?"}, {"type": "MathBallTriggerDisplay", "trigger": "Gate"}]})";
}

struct ExecuteCase {
    MathOperation op;
    float opValue, value, result;
};

TEST(MathOperation, ExecuteFollowsTheTable) {
    // The gate's value comes before the ball count: SUBTRACT 5 on 3 is 3 - 5, held at 0. A
    // negative product is not held, so MULTIPLY -2 on 4 stays -8 and the gate can refuse it later.
    const ExecuteCase cases[] = {
        {MathOperation::ADD, 10, 3, 13},      {MathOperation::SUBTRACT, 5, 3, 0},
        {MathOperation::SUBTRACT, 2, 7, 5},   {MathOperation::MULTIPLY, 3, 4, 12},
        {MathOperation::MULTIPLY, 0, 4, 0},   {MathOperation::MULTIPLY, -2, 4, -8},
        {MathOperation::DIVIDE, 3, 4, 4.0f / 3}, {MathOperation::DIVIDE, 2, 5, 2.5f},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(MathOperationExtensions::Execute(c.op, c.opValue, c.value), c.result)
            << engine::EnumName(c.op) << " " << c.opValue << " on " << c.value;
}

TEST(MathOperation, AddAndDivideNeedAPositiveValueAndUnknownOperationsFail) {
    const std::pair<MathOperation, float> bad[] = {
        {MathOperation::ADD, 0}, {MathOperation::ADD, -3}, {MathOperation::DIVIDE, 0},
        {MathOperation::DIVIDE, -1}, {static_cast<MathOperation>(4), 1}};
    for (auto [op, opValue] : bad)
        EXPECT_THROW(MathOperationExtensions::Execute(op, opValue, 5), engine::InvalidOperation)
            << static_cast<int>(op) << " " << opValue;
}

TEST(MathBallTrigger, ResultRoundsHalfToEvenAndStaysInRange) {
    constexpr int big = std::numeric_limits<int>::max();
    // Halves go to the even neighbour: 5 / 2 = 2.5 gives 2, but 7 / 2 = 3.5 gives 4. The range is
    // maxBalls at the top and the smallest int at the bottom, so a negative result stays negative
    // instead of turning into an empty swarm.
    struct Case {
        MathOperation op;
        int opValue, count, maxBalls, result;
    } cases[] = {
        {MathOperation::DIVIDE, 3, 4, 5000, 1},   // 1.333
        {MathOperation::DIVIDE, 2, 5, 5000, 2},   // 2.5 to the even 2
        {MathOperation::DIVIDE, 2, 7, 5000, 4},   // 3.5 to the even 4
        {MathOperation::DIVIDE, 4, 6, 5000, 2},   // 1.5 to the even 2
        {MathOperation::ADD, 10, 3, 5000, 13},
        {MathOperation::ADD, 10, 3, 12, 12},
        {MathOperation::MULTIPLY, big, 5000, 5000, 5000},  // 1.07e13: beyond int, held at the limit
        {MathOperation::ADD, big, big, 5000, 5000},
        {MathOperation::MULTIPLY, -big, 5000, 5000, std::numeric_limits<int>::min()},  // stays refusable
        {MathOperation::MULTIPLY, -2, 4, 5000, -8},
    };
    for (const auto& c : cases) {
        float wanted = 0;
        EXPECT_EQ(MathBallTrigger::ResultFor(c.op, c.opValue, c.count, c.maxBalls, &wanted), c.result)
            << engine::EnumName(c.op) << " " << c.opValue << " on " << c.count;
    }
}

struct GateCase {
    const char* op;
    int value, before, after;
    bool fails;
};

// One ball goes through the gate, then another: only the first counts, unless the gate failed.
TEST(MathBallTrigger, GatesSetTheSwarmsCount) {
    // A failing gate leaves the count alone, so before and after are equal in those rows.
    const GateCase cases[] = {
        {"ADD", 10, 3, 13, false},     {"SUBTRACT", 5, 3, 0, false}, {"MULTIPLY", 3, 4, 12, false},
        {"MULTIPLY", 0, 4, 0, false},  {"DIVIDE", 3, 4, 1, false},   {"DIVIDE", 2, 5, 2, false},
        {"DIVIDE", 2, 7, 4, false},    {"ADD", 0, 3, 3, true},       {"DIVIDE", -1, 3, 3, true},
        {"MULTIPLY", -2, 3, 3, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.op) + " " + std::to_string(c.value) + " on " + std::to_string(c.before));
        SwarmWorld w(Gate(c.op, c.value));
        w.swarm().SetBallsAmount(c.before);
        w.Step();
        auto& gate = *w.Find("Gate").GetComponent<MathBallTrigger>();
        w.Enter(w.Ball(0), "Gate");
        EXPECT_EQ(w.swarm().BallCount(), c.after);
        EXPECT_EQ(gate.Activations(), c.fails ? 0 : 1);
        EXPECT_EQ(w.log.Count(engine::LogLevel::Error), c.fails ? 1 : 0);
        // The label hides the gate at its first activation; a failed one leaves it standing.
        EXPECT_EQ(w.Find("Gate").activeSelf(), c.fails);
        EXPECT_EQ(w.Find("Label").activeSelf(), c.fails);
        // The gate has taken the last ball, so there is none to send through again.
        if (c.after == 0) continue;
        // Any ball the gate left, out of it and in again.
        engine::Transform& next = w.Ball(0);
        // The ball has to leave the gate and a frame has to pass, or the second Enter would not be
        // a new contact.
        next.SetPosition({0, 1, 0});
        w.Step();
        w.Enter(next, "Gate");
        EXPECT_EQ(w.swarm().BallCount(), c.after) << "a used gate changes nothing";
        // A failed gate is tried again by the next ball, and fails again.
        EXPECT_EQ(w.log.Count(engine::LogLevel::Error), c.fails ? 2 : 0);
    }
}

// A data folder like the shipped one with a smaller maxBalls.
std::filesystem::path DataWithMaxBalls(int maxBalls) {
    // The copy goes to the build folder, so the shipped assets stay untouched, and overwriting
    // lets the test run again over an earlier copy.
    std::filesystem::path dir = std::filesystem::path(SWARMBOWL_BINARY_DIR) / "test-data" / "max-balls";
    std::filesystem::create_directories(dir / "prefabs");
    std::filesystem::path assets = SWARMBOWL_ASSETS_DIR;
    for (const char* t : {"Ball.json", "ball-death-3.json"})
        std::filesystem::copy_file(assets / "prefabs" / t, dir / "prefabs" / t,
                                   std::filesystem::copy_options::overwrite_existing);
    nlohmann::json project = nlohmann::json::parse(std::ifstream(assets / "project.json"));
    project["game"]["maxBalls"] = maxBalls;
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // path is handed to a world.
    std::ofstream(dir / "project.json") << project.dump(2);
    return dir;
}

TEST(MathBallTrigger, AHugeResultIsHeldAtMaxBallsWithOneWarning) {
    SwarmWorld w(Gate("MULTIPLY", 2000000000), "Ball", DataWithMaxBalls(12));
    w.swarm().SetBallsAmount(3);
    w.Step();
    w.Enter(w.Ball(0), "Gate");
    EXPECT_EQ(w.swarm().BallCount(), 12);
    EXPECT_EQ(w.log.Count(engine::LogLevel::Warning), 1);
    // 3 * 2000000000 is beyond int but exact in a float, so the message can be matched digit for
    // digit.
    EXPECT_TRUE(w.log.Contains("'Gate' (MULTIPLY 2000000000) wanted 6000000000 balls", engine::LogLevel::Warning));
}

TEST(MathBallTriggerDisplay, UpdateTextWritesTheSignAndValue) {
    const std::tuple<const char*, int, const char*> cases[] = {
        {"ADD", 10, "+10"}, {"SUBTRACT", 5, "-5"}, {"MULTIPLY", 2, "x2"}, {"DIVIDE", 3, "/3"}};
    for (auto [op, value, label] : cases) {
        SwarmWorld w(Gate(op, value));
        auto& display = *w.Find("Label").GetComponent<MathBallTriggerDisplay>();
        display.UpdateText();
        EXPECT_EQ(w.Find("Label").GetComponent<engine::TextMesh>()->text, label);
    }
    // EXPECT_THROW checks just the type; catching by hand lets the message be compared as well.
    try {
        MathBallTriggerDisplay::Label(static_cast<MathOperation>(9), 1);
        ADD_FAILURE() << "no error";
    } catch (const engine::EngineError& e) {
        EXPECT_STREQ(e.what(), "Unknown math operation");
    }
}

} // namespace
