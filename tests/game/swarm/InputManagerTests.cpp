/*
 * Feeds pointer events to an InputManager frame by frame and checks the drag value it reports.
 * Events are queued first and take effect in the next Step(), so each expectation describes the
 * frame just run.
 */
#include "game/swarm/InputManager.h"
#include "tests/game/swarm/SwarmFixture.h"

namespace {

using engine::InputEvent;
using swarm_testing::SwarmWorld;

struct InputWorld : SwarmWorld {
    InputWorld() {
        // The width of 720 is the divisor in the expected drag values, so it is set before a
        // manager exists.
        input().Enqueue(InputEvent::Screen(720, 1280));
        Step();
    }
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
    w.Step();
    // The pointer went from 100 to 172: 72 / 720 is 0.1 of the width, times 0.02 s gives 0.002.
    EXPECT_FLOAT_EQ(m.Value(), 0.02f * 72 / 720);
    w.input().Enqueue(InputEvent::Move(136, 480));
    w.Step(1, 0.04f);
    EXPECT_FLOAT_EQ(m.Value(), 0.04f * -36 / 720) << "a drag to the left is negative";
    w.Step();
    EXPECT_EQ(m.Value(), 0) << "held still";
    w.input().Enqueue(InputEvent::Move(200, 480));
    // The release in the same frame wins over the move, so the value is 0.
    w.input().Enqueue(InputEvent::Release());
    w.Step();
    EXPECT_EQ(m.Value(), 0);
    EXPECT_FALSE(m.touching);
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
    w.Step();
    EXPECT_FLOAT_EQ(m.Value(), 0.02f * 72 / 720);
}

} // namespace
