/*
 * Tests the input state on its own, without the module that feeds it. The state has to be used in
 * a fixed order: begin a frame, apply its events, then read. Beginning a frame clears the down and
 * up flags, the keys and the event list, while the held flag, the pointer position and the screen
 * size carry over.
 */
#include "engine/input/Input.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

struct Flags {
    bool held, down, up;
    friend bool operator==(const Flags&, const Flags&) = default;
};

// Lets a failed comparison print the flags by name.
std::ostream& operator<<(std::ostream& os, const Flags& f) {
    return os << "{held " << f.held << ", down " << f.down << ", up " << f.up << "}";
}

// Runs frames of events and returns the button flags each frame ends with.
std::vector<Flags> RunFrames(const std::vector<std::vector<InputEvent>>& frames) {
    // A new Input for each call, so no button state leaks from one case to the next. The flags are
    // read after all of a frame's events, which is why down and up can both be set.
    Input input;
    std::vector<Flags> seen;
    for (const auto& events : frames) {
        input.BeginFrame();
        for (const InputEvent& e : events) input.Apply(e);
        seen.push_back({input.GetMouseButton(0), input.GetMouseButtonDown(0), input.GetMouseButtonUp(0)});
    }
    return seen;
}

const InputEvent PRESS = InputEvent::Press(10, 20);
const InputEvent RELEASE = InputEvent::Release();

TEST(Input, ButtonEdgesFrameByFrame) {
    struct Case {
        const char* name;
        std::vector<std::vector<InputEvent>> frames;
        std::vector<Flags> expected;
    };
    // In the release-then-press case, frame 2 starts held: the release sets up, the press sets
    // down and holds again, so all three are true. The empty frame after it keeps only held.
    // Repeated presses and stray releases must raise no edge.
    const std::vector<Case> cases = {
        {"press and release in one frame", {{PRESS, RELEASE}, {}},
         {{false, true, true}, {false, false, false}}},
        {"release then press in one frame", {{PRESS}, {RELEASE, PRESS}, {}},
         {{true, true, false}, {true, true, true}, {true, false, false}}},
        {"held across frames", {{PRESS}, {}, {}, {RELEASE}, {}},
         {{true, true, false}, {true, false, false}, {true, false, false}, {false, false, true},
          {false, false, false}}},
        {"a press while held is not a new press", {{PRESS}, {PRESS}},
         {{true, true, false}, {true, false, false}}},
        {"a release while not held is ignored", {{RELEASE}, {PRESS, RELEASE, RELEASE}},
         {{false, false, false}, {false, true, true}}},
    };
    for (const Case& c : cases) EXPECT_EQ(RunFrames(c.frames), c.expected) << c.name;
}

TEST(Input, PointerKeysAndScreen) {
    Input input;
    input.BeginFrame();
    input.Apply(InputEvent::Press(10, 20));
    input.Apply(InputEvent::Move(30.5f, 40));
    input.Apply(InputEvent::Key(KeyCode::ALPHA3));
    // A size with a zero side is dropped whole: the height of 900 is not taken either, and the
    // default size stays.
    input.Apply(InputEvent::Screen(0, 900)); // a minimised window
    EXPECT_EQ(input.MousePosition(), Vector2(30.5f, 40));
    EXPECT_TRUE(input.GetKeyDown(KeyCode::ALPHA3));
    EXPECT_FALSE(input.GetKeyDown(KeyCode::T));
    EXPECT_EQ(input.ScreenSize(), glm::ivec2(Input::DEFAULT_SCREEN_WIDTH, Input::DEFAULT_SCREEN_HEIGHT));
    // Only button 0 exists.
    EXPECT_FALSE(input.GetMouseButton(1));
    EXPECT_FALSE(input.GetMouseButtonDown(1));

    // A new frame without a key event, to show that the key is cleared while the pointer stays
    // where the last move put it.
    input.BeginFrame();
    input.Apply(InputEvent::Release());
    input.Apply(InputEvent::Screen(1080, 1920));
    EXPECT_FALSE(input.GetKeyDown(KeyCode::ALPHA3)) << "keys are pressed for one frame";
    EXPECT_EQ(input.MousePosition(), Vector2(30.5f, 40)) << "a release keeps the position";
    EXPECT_EQ(input.ScreenWidth(), 1080);
    EXPECT_EQ(input.ScreenHeight(), 1920);
}

TEST(Input, FrameEventsHoldOnlyWhatTookEffect) {
    Input input;
    input.BeginFrame();
    input.Apply(InputEvent::Release()); // nothing held
    input.Apply(InputEvent::Press(1, 2));
    input.Apply(InputEvent::Press(3, 4)); // already held: only a move
    input.Apply(InputEvent::Release());
    input.Apply(InputEvent::Move(5, 6));
    // The first release is gone, and the press at (3, 4) is listed as a move because the button
    // was already down. The remaining release is listed with the pointer's position at that
    // moment, so it is built by hand here; InputEvent::Release() takes no position.
    std::vector<InputEvent> expected = {InputEvent::Press(1, 2), InputEvent::Move(3, 4),
                                        InputEvent{InputEventType::RELEASE, {3, 4}}, InputEvent::Move(5, 6)};
    EXPECT_EQ(input.FrameEvents(), expected);
    input.BeginFrame();
    EXPECT_TRUE(input.FrameEvents().empty());
}

} // namespace
} // namespace engine
