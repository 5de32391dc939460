/*
 * Tests the text form of input scripts in both directions. Script text goes through
 * ParseInputScript and the resulting events are compared with hand-built ones, while events
 * written by FormatInputLine are parsed again and compared with the originals. Bad text and
 * unreadable paths must raise InputScriptError with an exact message, so rewording an error means
 * changing the tables here too.
 */
#include "engine/input/InputScript.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace engine {
namespace {

TEST(InputScript, ParsesEveryEventCommentsAndBlankLines) {
    // The layout varies on purpose: a CRLF ending, leading spaces, a tab separator, a trailing
    // comment, an exponent (1e3 reads as 1000) and several events sharing frames 3, 10 and 12,
    // which must keep their written order.
    const char* text =
        "# a tap, a drag and two keys\n"
        "\n"
        "0 screen 1080 1920\r\n"
        "  3 press 100 200.5   # the finger lands\n"
        "3 release\n"
        "4\tmove -5 1e3\n"
        "10 key 1\n"
        "10 key t\n"
        "12 key F11\n"
        "12 time 0.0166\n"
        "12 wait state GAME__PLAYING\n"
        "13 wait scene Gameplay 90\n";
    InputScript s = ParseInputScript(text, "tap.txt");
    std::vector<ScriptedEvent> expected = {
        {0, InputEvent::Screen(1080, 1920)}, {3, InputEvent::Press(100, 200.5f)},
        {3, InputEvent::Release()},          {4, InputEvent::Move(-5, 1000)},
        {10, InputEvent::Key(KeyCode::ALPHA1)}, {10, InputEvent::Key(KeyCode::T)},
        {12, InputEvent::Key(KeyCode::F11)}, {12, InputEvent::Time(0.0166f)},
        {12, {}, engine::ScriptWait{"state", "GAME__PLAYING"}}, {13, {}, engine::ScriptWait{"scene", "Gameplay", 90}},
    };
    // The expected entries set no line while parsed ones carry theirs, so this holds only as long
    // as event equality leaves the line out.
    EXPECT_EQ(s.events, expected);
    EXPECT_EQ(s.events[1].line, 4) << "lines are counted from 1, blank and comment lines included";
}

TEST(InputScript, ErrorsNameFileLineAndProblem) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"press 1 2", "bad.txt:1: expected a frame number, got 'press'"},
        {"\n5", "bad.txt:2: missing event after the frame number"},
        {"-1 release", "bad.txt:1: frame number -1 is negative"},
        {"99999999999999999999 release", "bad.txt:1: frame number '99999999999999999999' is out of range"},
        {"3x release", "bad.txt:1: expected a frame number, got '3x'"},
        {"1 tap 3 4", "bad.txt:1: unknown event 'tap' (expected press, move, release, key, screen, time or wait)"},
        {"1 wait state", "bad.txt:1: wait takes a kind, a name and at most a number of frames (wait state GAME__PLAYING 600), got 1 word(s)"},
        {"1 wait state A 5 6", "bad.txt:1: wait takes a kind, a name and at most a number of frames (wait state GAME__PLAYING 600), got 4 word(s)"},
        {"1 wait state A 0", "bad.txt:1: a wait needs at least one frame"},
        {"1 wait state A soon", "bad.txt:1: expected a frame number, got 'soon'"},
        {"1 press 3", "bad.txt:1: press takes two values (x y), got 1 word(s)"},
        {"1 move 3 4 5", "bad.txt:1: move takes two values (x y), got 3 word(s)"},
        {"1 release now", "bad.txt:1: release takes nothing after it, got 1 word(s)"},
        {"1 key", "bad.txt:1: key takes one value (a key name), got 0 word(s)"},
        {"1 press 3 four", "bad.txt:1: 'four' is not a finite number"},
        {"1 press nan 4", "bad.txt:1: 'nan' is not a finite number"},
        {"1 press 3 inf", "bad.txt:1: 'inf' is not a finite number"},
        {"1 key F13", "bad.txt:1: unknown key 'F13'"},
        {"1 key None", "bad.txt:1: unknown key 'None'"},
        {"1 screen 0 100", "bad.txt:1: screen size must be positive, got 0"},
        {"1 screen 10.5 100", "bad.txt:1: '10.5' is not a whole number of pixels"},
        {"1 time -0.1", "bad.txt:1: frame time must not be negative, got -0.1"},
        {"1 time", "bad.txt:1: time takes one value (seconds), got 0 word(s)"},
        {"7 release\n# later\n6 release", "bad.txt:3: frame 6 comes after frame 7; lines must be in frame order"},
    };
    for (const Case& c : cases) {
        try {
            ParseInputScript(c.text, "bad.txt");
            // Reached only when the parser accepts bad text; without it such a case would pass
            // silently. The failure is not fatal, so the remaining cases still run.
            ADD_FAILURE() << "no error for: " << c.text;
        } catch (const InputScriptError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

TEST(InputScript, FormattedLinesReadBackBitForBit) {
    // Values that expose lost precision: 0.1 and 1/3 have no exact binary form, and the smallest
    // denormal and the largest float sit at the ends of the range.
    const std::vector<InputEvent> events = {
        InputEvent::Press(0.1f, 1.0f / 3.0f),
        InputEvent::Move(123456.78f, -0.0f),
        InputEvent::Move(std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::max()),
        InputEvent::Release(),
        InputEvent::Key(KeyCode::ESCAPE),
        InputEvent::Key(KeyCode::ALPHA8),
        InputEvent::Screen(1280, 720),
        InputEvent::Time(1 / 60.0f),
    };
    std::string text;
    // The index serves as the frame number, which keeps the lines in the ascending order the
    // parser insists on.
    for (std::size_t i = 0; i < events.size(); ++i) text += FormatInputLine(static_cast<std::int64_t>(i), events[i]) + "\n";
    InputScript s = ParseInputScript(text, "round.txt");
    // Fatal on a mismatch, since the loop below indexes both lists by the same i.
    ASSERT_EQ(s.events.size(), events.size());
    for (std::size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(s.events[i].frame, static_cast<std::int64_t>(i));
        EXPECT_EQ(s.events[i].event, events[i]) << FormatInputLine(0, events[i]);
    }
    // Needs its own check because -0.0f == 0.0f is true, so comparing floats with == cannot notice
    // a lost sign.
    EXPECT_TRUE(std::signbit(s.events[1].event.position.y)) << "-0 stays -0";
}

TEST(InputScript, UnreadableFileIsAnError) {
    // Two separate failures: the first path cannot be opened, while "/" opens as a directory and
    // fails only when read. The endings are the system's own error texts, and no line number
    // follows the path.
    const std::pair<const char*, const char*> cases[] = {
        {"/nonexistent/dir/script.txt", "/nonexistent/dir/script.txt: cannot open the input script: No such file or directory"},
        {"/", "/: cannot read the input script: Is a directory"},
    };
    for (auto [path, message] : cases) {
        try {
            LoadInputScript(path);
            ADD_FAILURE() << "no error for " << path;
        } catch (const InputScriptError& e) {
            EXPECT_STREQ(e.what(), message);
        }
    }
}

} // namespace
} // namespace engine
