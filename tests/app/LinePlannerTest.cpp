// The bot's choice of line on small made-up tracks: the better gate for the count at hand, the
// safe lanes beside destroyer pads, the side trampolines, the gaps of a pin row, and no crossing
// of a pad the swarm is already beside.
#include "app/autoplay/LinePlanner.h"

#include <gtest/gtest.h>

namespace {

using app::autoplay::GateInfo;
using app::autoplay::LinePlanner;
using app::autoplay::SwarmView;
using app::autoplay::TrackFeature;
using app::autoplay::TrackMap;
using Kind = TrackFeature::Kind;

TrackFeature Pair(MathOperation lop, int lv, MathOperation rop, int rv, float z = 50) {
    TrackFeature f;
    f.kind = Kind::GATES;
    f.zNear = z - 0.5f;
    f.zFar = z + 0.5f;
    f.gates = {GateInfo{lop, lv, -9.8f, -0.2f, {}}, GateInfo{rop, rv, 0.2f, 9.8f, {}}};
    return f;
}

TrackFeature Zone(Kind kind, float left, float right, float z = 50) {
    TrackFeature f;
    f.kind = kind;
    f.zNear = z - 4;
    f.zFar = z + 4;
    f.left = left;
    f.right = right;
    return f;
}

SwarmView Swarm(int count, float x, float halfWidth, float front = 10) {
    return {count, x, x - halfWidth, x + halfWidth, front, front - 2 * halfWidth};
}

float TargetOn(std::vector<TrackFeature> features, const SwarmView& view) {
    TrackMap map;
    map.features = std::move(features);
    return LinePlanner(std::move(map), 5000).Target(view);
}

TEST(LinePlanner, TakesTheGateThatGivesMoreForTheCountAtHand) {
    struct Case {
        MathOperation lop;
        int lv;
        MathOperation rop;
        int rv;
        int count;
        bool left;
    } cases[] = {
        {MathOperation::ADD, 10, MathOperation::MULTIPLY, 3, 3, true},       // 13 beats 9
        {MathOperation::ADD, 10, MathOperation::MULTIPLY, 3, 20, false},     // 60 beats 30
        {MathOperation::MULTIPLY, 2, MathOperation::ADD, 15, 20, true},      // 40 beats 35
        {MathOperation::SUBTRACT, 5, MathOperation::DIVIDE, 2, 8, false},    // -5 leaves 3, /2 leaves 4
        {MathOperation::DIVIDE, 2, MathOperation::SUBTRACT, 20, 60, false},  // 40 beats 30
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " balls");
        const float x = TargetOn({Pair(c.lop, c.lv, c.rop, c.rv)}, Swarm(c.count, 0, 1));
        if (c.left) EXPECT_LT(x, -0.5f);
        else EXPECT_GT(x, 0.5f);
    }
}

TEST(LinePlanner, KeepsOutOfPadsAndOnSideTrampolines) {
    // A pad in the middle: a lane beside it, the whole swarm clear of it.
    EXPECT_GT(std::abs(TargetOn({Zone(Kind::HAZARD, -4, 4)}, Swarm(10, 0, 1.5f))) - 1.5f, 4);
    // A swarm wider than the lane presses against a wall: its side aims past the steering limit.
    EXPECT_GT(std::abs(TargetOn({Zone(Kind::HAZARD, -4, 4)}, Swarm(40, 0, 4))) + 4, 10);
    // A pad on the left half: somewhere right of it, the whole swarm clear.
    EXPECT_GT(TargetOn({Zone(Kind::HAZARD, -10, 0)}, Swarm(10, 0, 1.5f)) - 1.5f, 0.5f);
    // A trampoline on the right half before a pit: all of the swarm on it.
    const float x = TargetOn({Zone(Kind::LAUNCH, 0, 10)}, Swarm(10, -3, 1.5f));
    EXPECT_GT(x - 1.5f, 0.5f);
    EXPECT_LT(x + 1.5f, 10.5f);
    // A pad in the middle, then a gate pair whose better gate is on the left: the left lane.
    EXPECT_LT(TargetOn({Zone(Kind::HAZARD, -4, 4), Pair(MathOperation::MULTIPLY, 3, MathOperation::ADD, 1, 62)}, Swarm(10, 0, 1.5f)), -5);
}

TEST(LinePlanner, DoesNotCrossAPadItIsAlreadyBeside) {
    // Beside a middle pad in the right lane, with the better gate of the next pair on the left:
    // stay right until the pad is behind.
    const SwarmView beside = Swarm(9, 6, 1.5f, 49);
    EXPECT_GT(TargetOn({Zone(Kind::HAZARD, -4, 4), Pair(MathOperation::MULTIPLY, 3, MathOperation::ADD, 1, 62)}, beside), 5);
    // Far before the pad, the left lane is as good and suits the gate.
    const SwarmView before = Swarm(9, 6, 1.5f, 20);
    EXPECT_LT(TargetOn({Zone(Kind::HAZARD, -4, 4), Pair(MathOperation::MULTIPLY, 3, MathOperation::ADD, 1, 62)}, before), -5);
}

TEST(LinePlanner, GoesThroughTheWidestGapOfAPinRow) {
    TrackFeature pins;
    pins.kind = Kind::PINS;
    pins.zNear = 49.7f;
    pins.zFar = 50.3f;
    pins.xs = {-8, -6, -4, -2, 0, 2};  // the open side is the right
    EXPECT_GT(TargetOn({pins}, Swarm(6, 0, 1)), 4);
}

TEST(LinePlanner, GoesStraightWhenNothingIsAhead) {
    EXPECT_EQ(TargetOn({Pair(MathOperation::ADD, 1, MathOperation::ADD, 2, 5)}, Swarm(4, 3, 1, 20)), 0) << "the pair is behind";
    EXPECT_EQ(TargetOn({}, Swarm(4, 3, 1)), 0);
}

} // namespace
