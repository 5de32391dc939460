/*
 * Feeds pointer events into a world, steps frames of chosen lengths and checks the drag value
 * InputManager makes of them. The value stands for the pointer's horizontal speed relative to the
 * screen width, so it must not depend on the frame rate. Events wait in the queue until the next
 * Step, so each one has to be enqueued before the frame meant to see it.
 */
#include "game/swarm/InputManager.h"
#include "tests/game/swarm/SwarmFixture.h"

namespace {

using engine::InputEvent;
using swarm_testing::SwarmWorld;

struct InputWorld : SwarmWorld {
    InputWorld() {
        // Fixes the width at 720, the divisor in the expected values, and steps once so that it
        // applies before any drag.
        input().Enqueue(InputEvent::Screen(720, 1280));
        Step();
    }
    // Kept apart from the constructor so that a test can press the pointer before the manager
    // exists.
    InputManager& Add() { return scene().CreateObject("Input").AddComponent<InputManager>(); }
};

TEST(InputManager, TheDragValueIsFrameTimeTimesTheMoveOverTheScreenWidth) {
    InputWorld w;
    InputManager& m = w.Add();
    w.Step();
    EXPECT_EQ(m.Value(), 0) << "no pointer held";
    w.input().Enqueue(InputEvent::Press(100, 500));
    w.Step();
    EXPECT_EQ(m.Value(), 0) << "the press frame has moved nowhere yet";
    EXPECT_TRUE(m.touching);
    w.input().Enqueue(InputEvent::Move(172, 480));
    w.Step(1, 1.0f / 60);
    EXPECT_EQ(m.Value(), 1.0f / 60 * 72 / 720) << "exactly frame time x move / width at 60 frames a second";
    w.input().Enqueue(InputEvent::Move(136, 480));
    w.Step(1, 1.0f / 30);
    // 36 pixels in a thirtieth of a second are 18 per sixtieth.
    EXPECT_FLOAT_EQ(m.Value(), 1.0f / 60 * -18 / 720) << "a drag to the left is negative; twice the frame, the same speed";
    w.Step();
    EXPECT_EQ(m.Value(), 0) << "held still";
    w.input().Enqueue(InputEvent::Move(200, 480));
    w.input().Enqueue(InputEvent::Release());
    w.Step();
    EXPECT_EQ(m.Value(), 0);
    EXPECT_FALSE(m.touching);
}

// A finger crossing the screen at one speed steers the swarm as far in a second at any frame rate:
// the movement reads the value once per physics step, however many frames share a step.
TEST(InputManager, TheSameFingerSpeedSteersAsFarPerSecondAtAnyFrameRate) {
    std::vector<double> steered;
    for (float fps : {30.0f, 60.0f, 120.0f, 144.0f}) {
        InputWorld w;
        InputManager& m = w.Add();
        w.input().Enqueue(InputEvent::Press(100, 500));
        w.Step(1, 1 / fps);
        double sum = 0;
        for (int frame = 1; frame <= static_cast<int>(fps); ++frame) {
            w.input().Enqueue(InputEvent::Move(100 + 300.0f * frame / fps, 500));  // 300 pixels a second
            const double before = w.engine().time().fixedTime();
            w.Step(1, 1 / fps);
            // Counts the physics steps of this frame, rounding off float error. At high frame
            // rates it is often 0, and that frame's value then steers nothing.
            const double steps = std::round((w.engine().time().fixedTime() - before) / w.engine().time().fixedDeltaTime());
            sum += steps * m.Value();
        }
        steered.push_back(sum);
    }
    // Index 1 is the 60 frames a second run, the reference for the others.
    for (std::size_t i = 0; i < steered.size(); ++i) EXPECT_NEAR(steered[i] / steered[1], 1.0, 0.03) << "rate " << i;
}

TEST(InputManager, APressThatBeganBeforeItRanCountsOnlyAfterARelease) {
    InputWorld w;
    w.input().Enqueue(InputEvent::Press(100, 500));
    w.Step();
    InputManager& m = w.Add();
    w.input().Enqueue(InputEvent::Move(300, 500));
    w.Step();
    EXPECT_EQ(m.Value(), 0);
    EXPECT_FALSE(m.touching);
    w.input().Enqueue(InputEvent::Release());
    w.Step();
    w.input().Enqueue(InputEvent::Press(300, 500));
    w.Step();
    w.input().Enqueue(InputEvent::Move(372, 500));
    w.Step(1, 1.0f / 60);
    EXPECT_EQ(m.Value(), 1.0f / 60 * 72 / 720);
}

} // namespace
