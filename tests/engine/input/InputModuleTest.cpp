/*
 * Checks how the input module turns SDL events, script lines and queued events into one state per
 * frame, and how it records and replays them. Events are handed over between frames, a step
 * applies those that are due, and the state is read afterwards; where a test has an engine
 * context, the context's step drives the module. The replay test plays the same session twice,
 * live and from its recording, and compares the two frame by frame. The wait test adds a wait kind
 * that it switches by a flag.
 */
#include "engine/input/InputModule.h"

#include "tests/support/TestContext.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

namespace engine {
namespace {

// The which field tells a real mouse (0) from the one SDL makes up from a touch
// (SDL_TOUCH_MOUSEID). Positions are in window coordinates, not pixels.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event MouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event Key(SDL_Keycode sym, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat;
    return e;
}

SDL_Event Resized(int w, int h) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    e.window.windowID = 999; // no such window: the size is taken as pixels
    e.window.data1 = w;
    e.window.data2 = h;
    return e;
}

// A short session: a mouse drag on a high-DPI window, a tap by touch with the mouse events SDL
// makes up from it, a second finger, keys (one a repeat), a resize and a hover.
std::map<std::int64_t, std::vector<SDL_Event>> Session() {
    // The keys are frame numbers. In frame 6 the made-up mouse press at (270, 240) is, at two
    // pixels per window unit, the same spot as the touch at (0.5, 0.25) of a 1080 by 1920 screen.
    return {
        {1, {MouseMotion(50, 60), MouseButton(SDL_MOUSEBUTTONDOWN, 100, 200)}},
        {2, {MouseMotion(110, 200), MouseMotion(120, 201), Key(SDLK_3), Key(SDLK_3, 1)}},
        {4, {MouseButton(SDL_MOUSEBUTTONUP, 130, 205), MouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, 0, SDL_BUTTON_RIGHT)}},
        {6, {Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f), MouseButton(SDL_MOUSEBUTTONDOWN, 270, 240, SDL_TOUCH_MOUSEID),
             Finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f)}},
        {7, {Finger(SDL_FINGERMOTION, 8, 0.1f, 0.1f), Finger(SDL_FINGERMOTION, 7, 0.75f, 0.25f)}},
        {8, {Finger(SDL_FINGERUP, 7, 0.75f, 0.5f), MouseButton(SDL_MOUSEBUTTONUP, 405, 480, SDL_TOUCH_MOUSEID),
             Finger(SDL_FINGERUP, 8, 0.1f, 0.1f), Key(SDLK_t), Key(SDLK_F3), Key(SDLK_ESCAPE)}},
        {9, {Resized(800, 600), MouseMotion(10, 10)}},
    };
}

constexpr std::int64_t FRAMES = 12;


TEST(InputModule, SdlEventsBecomeTheFrameState) {
    InputModule module;
    // The first size is in pixels, the second in window coordinates. 1080 / 540 gives two pixels
    // per unit, so the press at (100, 200) is expected at (200, 400).
    module.SetScreenSize({1080, 1920}, {540, 960});
    auto session = Session();
    std::vector<InputSnapshot> seen;
    std::vector<std::vector<InputEvent>> events;
    for (std::int64_t f = 0; f < FRAMES; ++f) {
        // For a frame with no entry, such as 3, the map's [] adds an empty list, so the session
        // cannot be const. Step comes after the events, which it gathers into the frame.
        for (const SDL_Event& e : session[f]) module.HandleSdlEvent(e);
        module.Step(f);
        seen.push_back(module.State().Snapshot());
        events.push_back(module.State().FrameEvents());
    }
    EXPECT_EQ(seen[0].screenSize, glm::ivec2(1080, 1920));
    EXPECT_TRUE(seen[1].down);
    EXPECT_EQ(seen[1].mousePosition, Vector2(200, 400)) << "window coordinates scaled to pixels";
    EXPECT_EQ(seen[2].mousePosition, Vector2(240, 402));
    EXPECT_TRUE(seen[2].keysDown.test(static_cast<std::size_t>(KeyCode::ALPHA3)));
    EXPECT_TRUE(seen[3].held);
    EXPECT_TRUE(seen[4].up);
    EXPECT_EQ(seen[4].mousePosition, Vector2(260, 410)) << "released where the button came up";
    EXPECT_FALSE(seen[5].held) << "the right button is not the primary pointer";

    EXPECT_TRUE(seen[6].down);
    EXPECT_EQ(seen[6].mousePosition, Vector2(540, 480)) << "touch is 0..1 of the screen";
    // The position cannot show a second press, since the touch and the made-up mouse press fall on
    // the same pixel; the list of events can.
    EXPECT_EQ(events[6], std::vector<InputEvent>{InputEvent::Press(540, 480)})
        << "the mouse press made up from the touch and the second finger are not counted";
    // 0.75 of 1080 is 810 and 0.25 of 1920 is 480. The second finger's move to 0.1 would have
    // given (108, 192).
    EXPECT_EQ(seen[7].mousePosition, Vector2(810, 480)) << "only the first finger moves the pointer";
    EXPECT_TRUE(seen[8].up);
    EXPECT_EQ(seen[8].mousePosition, Vector2(810, 960));
    for (KeyCode k : {KeyCode::T, KeyCode::F3, KeyCode::ESCAPE})
        EXPECT_TRUE(seen[8].keysDown.test(static_cast<std::size_t>(k))) << KeyCodeName(k);
    EXPECT_EQ(seen[9].screenSize, glm::ivec2(800, 600));
    // The resize comes first in this frame and already applies to the motion after it; with the
    // old scale the pointer would be at (20, 20).
    EXPECT_EQ(seen[9].mousePosition, Vector2(10, 10)) << "after the resize, window and pixels agree";
}

TEST(InputModule, ScriptEventsApplyInTheirFramesBeforeQueuedOnes) {
    InputModule module;
    module.SetScript(ParseInputScript("2 press 5 6\n3 release\n4 move 7 8\n", "s.txt"));
    module.Step(0);
    module.Step(1);
    EXPECT_FALSE(module.State().GetMouseButtonDown(0));
    module.Step(2);
    // Queued while the script's release for frame 3 is still to come. In the other order the press
    // would land on a button already held and the release would come last, leaving the button up.
    module.Enqueue(InputEvent::Press(1, 1));
    module.Step(3);
    // The script's release, then the queued press: held again, up and down both this frame.
    EXPECT_TRUE(module.State().GetMouseButtonDown(0));
    EXPECT_TRUE(module.State().GetMouseButtonUp(0));
    EXPECT_TRUE(module.State().GetMouseButton(0));
    EXPECT_EQ(module.State().MousePosition(), Vector2(1, 1));
    EXPECT_FALSE(module.ScriptFinished());
    module.Step(4);
    EXPECT_FALSE(module.State().GetMouseButtonDown(0));
    EXPECT_EQ(module.State().MousePosition(), Vector2(7, 8));
    EXPECT_TRUE(module.ScriptFinished());
}

// Every tap counts: the frame of a press sees it pressed and still held, whatever came with it.
TEST(InputModule, AReleaseInItsPressesFrameWaitsForTheNextWithWhatFollowsIt) {
    struct Frame {
        bool down, held, up;
        float x;
    };
    struct Case {
        const char* name;
        const char* script;                 // frames 1 to 4
        std::vector<InputEvent> queuedInFrame2;  // as a window hands them over
        std::vector<Frame> seen;            // frames 1 to 4
    };
    // Take the two taps: frame 2 applies the press at 1 and keeps back its release with all that
    // follows. Frame 3 applies that release, the move and the press at 3, so down, held and up are
    // all true, and keeps back the second release. Frame 4 applies it, so only up is true. Keeping
    // back the release alone would change the order of the events.
    const Case cases[] = {
        {"a script's tap in one frame", "2 press 5 5\n2 release\n", {},
         {{false, false, false, 0}, {true, true, false, 5}, {false, false, true, 5}, {false, false, false, 5}}},
        {"a tap a frame long", "2 press 5 5\n3 release\n", {},
         {{false, false, false, 0}, {true, true, false, 5}, {false, false, true, 5}, {false, false, false, 5}}},
        {"a click between two frames", "", {InputEvent::Press(6, 6), InputEvent::Release()},
         {{false, false, false, 0}, {true, true, false, 6}, {false, false, true, 6}, {false, false, false, 6}}},
        {"two taps during a long frame, a move between", "",
         {InputEvent::Press(1, 1), InputEvent::Release(), InputEvent::Move(2, 2), InputEvent::Press(3, 3), InputEvent::Release()},
         {{false, false, false, 0}, {true, true, false, 1}, {true, true, true, 3}, {false, false, true, 3}}},
        {"a press, a drag and the release in one frame", "2 press 1 1\n2 move 9 9\n2 release\n", {},
         {{false, false, false, 0}, {true, true, false, 9}, {false, false, true, 9}, {false, false, false, 9}}},
    };
    for (const Case& c : cases) {
        InputModule module;
        module.SetScript(ParseInputScript(c.script, "taps.txt"));
        std::vector<Frame> seen;
        for (std::int64_t frame = 1; frame <= 4; ++frame) {
            if (frame == 2)
                for (const InputEvent& e : c.queuedInFrame2) module.Enqueue(e);
            module.Step(frame);
            const Input& s = module.State();
            seen.push_back({s.GetMouseButtonDown(0), s.GetMouseButton(0), s.GetMouseButtonUp(0), s.MousePosition().x});
            // This holds even where the script is empty: a release that was kept back counts as
            // unfinished, so a run that stops when the script is finished does not lose it.
            if (frame == 2) {
                EXPECT_FALSE(module.ScriptFinished()) << c.name << ": a release is still to come";
            }
        }
        ASSERT_EQ(seen.size(), c.seen.size());
        for (std::size_t f = 0; f < seen.size(); ++f) {
            EXPECT_EQ(seen[f].down, c.seen[f].down) << c.name << ", frame " << f + 1;
            EXPECT_EQ(seen[f].held, c.seen[f].held) << c.name << ", frame " << f + 1;
            EXPECT_EQ(seen[f].up, c.seen[f].up) << c.name << ", frame " << f + 1;
            EXPECT_EQ(seen[f].x, c.seen[f].x) << c.name << ", frame " << f + 1;
        }
        EXPECT_TRUE(module.ScriptFinished()) << c.name;
    }
}

// What one frame of a run looked like to the game.
struct FrameSeen {
    // The defaulted comparison is exact for the floats too, so a replay must bring back each frame
    // time to the last bit, not just nearly.
    std::int64_t frame;
    float unscaledTime;
    InputSnapshot input;
    friend bool operator==(const FrameSeen&, const FrameSeen&) = default;
};

TEST(InputModule, ARecordedSessionReplaysToTheSameFrames) {
    std::string path = ::testing::TempDir() + "/input_recording.txt";
    std::vector<FrameSeen> live;
    {
        // A windowed session: SDL events between frames, and frames of uneven real length.
        testing_support::TestContext ctx;
        auto& input = ctx.engine().AddModule(std::make_unique<InputModule>());
        input.SetScreenSize({1080, 1920}, {540, 960});
        input.StartRecording(path);
        auto session = Session();
        for (std::int64_t f = 1; f <= FRAMES; ++f) {
            for (const SDL_Event& e : session[f]) input.HandleSdlEvent(e);
            // Every third frame is longer, so a replay that assumed a fixed frame time would drift
            // from the live clock.
            ctx.Step(1, f % 3 == 0 ? 0.031f : 1 / 60.0f);
            live.push_back({ctx.engine().time().frameCount(), ctx.engine().time().unscaledTime(),
                            input.State().Snapshot()});
        }
    }
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    // Frame 2 of the session moves to (110, 200) and then to (120, 201); doubled, the last is 240
    // 402. The newline in front ties the 2 to the start of a line, so frame 12 could not match.
    EXPECT_NE(text.str().find("\n2 move 240 402\n"), std::string::npos)
        << "moves within a frame are recorded once, at their last position:\n" << text.str();

    std::vector<FrameSeen> replayed;
    {
        // Headless: no SDL, the default screen until the recording says otherwise, and the
        // frame times the recording gives.
        testing_support::TestContext ctx;
        auto& input = ctx.engine().AddModule(std::make_unique<InputModule>());
        input.LoadScript(path);
        for (std::int64_t f = 1; f <= FRAMES; ++f) {
            // frameCount is the last frame that ran, so the one about to run is one more. The time
            // has to be asked for before the step, which takes it as its length.
            std::optional<float> frameTime = input.ScriptedFrameTime(ctx.engine().time().frameCount() + 1);
            ASSERT_TRUE(frameTime);
            ctx.Step(1, *frameTime);
            replayed.push_back({ctx.engine().time().frameCount(), ctx.engine().time().unscaledTime(),
                                InputModule::CurrentInput(ctx.engine()).Snapshot()});
        }
    }
    ASSERT_EQ(replayed.size(), live.size());
    for (std::size_t f = 0; f < live.size(); ++f) EXPECT_EQ(replayed[f], live[f]) << "frame " << f + 1;
}

TEST(InputModule, AScriptsScreenInFrameOneWinsAndARecordingSaysTheScreenOnlyWhenItChanges) {
    const std::string script = ::testing::TempDir() + "/screen_script.txt";
    const std::string path = ::testing::TempDir() + "/screen_recording.txt";
    std::ofstream(script) << "1 screen 1080 1920\n";
    testing_support::TestContext ctx;
    auto& input = ctx.engine().AddModule(std::make_unique<InputModule>());
    // The window owner reports its size at start-up and again every frame, as the game's loop does.
    input.SetScreenSize({800, 600});
    input.LoadScript(script);
    input.StartRecording(path);
    for (int f = 1; f <= 5; ++f) {
        if (f == 4) input.HandleSdlEvent(Resized(640, 480));
        // In frames 2 and 3 the owner reports 800 by 600 again, which is no change from its own
        // last report, so the script's size stays. In frame 4 the size is new and takes over; the
        // event and this call agree, so it is recorded once.
        input.SetScreenSize(f >= 4 ? glm::ivec2(640, 480) : glm::ivec2(800, 600));
        ctx.Step();
        if (f == 1) {
            EXPECT_EQ(input.State().ScreenSize(), glm::ivec2(1080, 1920)) << "the script's line wins";
        }
    }
    input.StopRecording();
    std::ifstream in(path);
    std::string line, screens;
    while (std::getline(in, line))
        if (line.find("screen") != std::string::npos) screens += line + "\n";
    // Both lines of frame 1 are kept in the order they applied, the owner's size and then the
    // script's, so reading them in order ends at the size that won.
    EXPECT_EQ(screens, "1 screen 800 600\n1 screen 1080 1920\n4 screen 640 480\n");
}

// A script that waits for a flag the test raises: its frames stand still while it waits, a wait
// that takes too long ends the script with a message, and an unknown kind or name is refused.
struct FlagWaits {
    bool up = false;
    void AddTo(InputModule& input) {
        // The first callback checks the name: it returns nothing for a known one and otherwise the
        // names to expect. The second is what a waiting script asks in each frame, and the third
        // gives the words for the message when it gives up. The second holds this, so the
        // FlagWaits has to live as long as the module may step.
        input.AddWaitKind("flag", {
            [](std::string_view name) -> std::optional<std::string> {
                if (name == "up") return std::nullopt;
                return std::string("up");
            },
            [this](Engine&, std::string_view) { return up; },
            [](Engine&) { return std::string("the flag is down"); },
        });
    }
};

TEST(InputModule, AScriptWaitHoldsItsFramesUntilMetAndGivesUpAfterItsBound) {
    const std::string path = ::testing::TempDir() + "/input_waits.txt";
    {
        testing_support::TestContext ctx;
        auto& input = ctx.engine().AddModule(std::make_unique<InputModule>());
        FlagWaits flag;
        flag.AddTo(input);
        // The last number of a wait line is its bound in frames: five frames without the flag are
        // allowed, and a sixth would end the script.
        input.SetScript(ParseInputScript("2 press 10 10\n2 time 0.02\n3 wait flag up 5\n5 release\n5 time 0.03\n", "w.txt"));
        input.StartRecording(path);
        std::vector<float> frameTimes;
        for (int f = 1; f <= 12; ++f) {
            if (f == 8) flag.up = true;  // seen by the wait in frame 8
            // Asked before the step, as in the replay. Frame 1 has no time set, which shows as 0;
            // for frame 10 the answer is already 0.03, ahead of the step that plays that line.
            frameTimes.push_back(input.ScriptedFrameTime(ctx.engine().time().frameCount() + 1).value_or(0));
            ctx.Step();
            EXPECT_TRUE(input.ScriptFailure().empty());
        }
        input.StopRecording();
        EXPECT_TRUE(input.ScriptFinished());
        // Held in frames 3 to 7 (five frames, its bound): the release, two script frames after the
        // wait, comes two frames after frame 8, and the frame time holds while the script waits.
        EXPECT_EQ(frameTimes, (std::vector<float>{0, 0.02f, 0.02f, 0.02f, 0.02f, 0.02f, 0.02f, 0.02f, 0.02f, 0.03f, 0.03f, 0.03f}));
        std::ifstream in(path);
        std::string line, events;
        while (std::getline(in, line))
            if (line.find("press") != std::string::npos || line.find("release") != std::string::npos) events += line + "\n";
        // The recording holds the frames as played, not the script's own: the release stands at
        // 10, though the script has it at 5.
        EXPECT_EQ(events, "2 press 10 10\n10 release\n");
    }
    {
        testing_support::TestContext ctx;
        auto& input = ctx.engine().AddModule(std::make_unique<InputModule>());
        FlagWaits flag;
        flag.AddTo(input);
        input.SetScript(ParseInputScript("1 press 1 1\n2 wait flag up 3\n3 release\n", "w.txt"));
        ctx.Step(4);  // frame 1 presses; frames 2 to 4 wait
        EXPECT_TRUE(input.ScriptFailure().empty());
        EXPECT_FALSE(input.ScriptFinished());
        // Frames 2, 3 and 4 used up the bound of 3, so frame 5 is the first to find it spent and
        // ends the script. The flag is never raised in this block.
        ctx.Step();
        EXPECT_EQ(input.ScriptFailure(), "w.txt:2: waited 3 frames for flag up; the flag is down");
        EXPECT_TRUE(input.ScriptFinished()) << "the rest of the script is dropped";
        EXPECT_TRUE(input.State().GetMouseButton(0)) << "the release never came";
    }
    struct Refused {
        const char* script;
        const char* message;
    };
    // The message lists flag because this module was given that kind, while scene is there without
    // being added. All three are refused when the script is set, before a frame is played, so a
    // misspelt name does not first wait out its bound.
    for (const Refused& r : {Refused{"1 wait flag down", "w.txt:1: unknown flag 'down' (expected up)"},
                             Refused{"1 wait weather sunny", "w.txt:1: unknown wait 'weather' (expected flag or scene)"},
                             Refused{"1 wait scene no/such", "w.txt:1: unknown scene 'no/such' (expected a scene of the data folder's scenes/)"}}) {
        InputModule input;
        FlagWaits flag;
        flag.AddTo(input);
        try {
            input.SetScript(ParseInputScript(r.script, "w.txt"));
            ADD_FAILURE() << "no error for: " << r.script;
        } catch (const InputScriptError& e) {
            EXPECT_STREQ(e.what(), r.message);
        }
        EXPECT_TRUE(input.ScriptFinished()) << "a refused script is not played";
    }
}

TEST(InputModule, RecordingToAnUnwritablePathFailsClearly) {
    InputModule module;
    // EXPECT_THROW checks only the type of the exception. The inner try compares the message and
    // then throws it on, since a swallowed exception would count as none.
    EXPECT_THROW(
        {
            try {
                module.StartRecording("/nonexistent/dir/rec.txt");
            } catch (const EngineError& e) {
                EXPECT_STREQ(e.what(), "/nonexistent/dir/rec.txt: cannot write the input recording: No such file or directory");
                throw;
            }
        },
        EngineError);
}

} // namespace
} // namespace engine
