#pragma once
// Scripted input: a line-based text file of input events by frame number. Tests, the headless
// bot and replays drive the game with it (--input FILE); --record FILE writes it.
//
//     # a comment; blank lines are skipped, and '#' starts a comment anywhere on a line
//     <frame> press <x> <y>        primary pointer down at x, y (pixels, y down from the top-left)
//     <frame> move <x> <y>         pointer moves to x, y (held or not)
//     <frame> release              primary pointer up where it is
//     <frame> key <name>           a key pressed in that frame: 0-9, A-Z, F1-F12, Escape, Space,
//                                  Return, Backspace, Tab, Left, Right, Up, Down (letters in any case)
//     <frame> screen <w> <h>       the screen is w x h pixels from that frame on
//     <frame> time <seconds>       frames last this much real time from that frame on
//     <frame> wait <kind> <name> [<frames>]
//                                  from that frame on the script holds until the game is there:
//                                  `wait scene Gameplay` (a scene of that name is loaded), `wait
//                                  state GAME__PLAYING` (kinds the game adds); given up with an
//                                  error after <frames> frames (default 3600, a minute at 60 Hz)
//
// <frame> is the engine's frame count (1 is the first frame) in which the event is applied, in
// the frame's input step; frame 0 applies in the first frame. Lines must be in frame order;
// lines of one frame apply in file order, so "5 press 10 20" then "5 release" is a tap: the press
// in frame 5 and, as a release never shares its press's frame, the release in frame 6 (see
// InputModule). Numbers are decimal (x, y and seconds may have a fraction); a recording writes floats
// so that they read back bit for bit. A recording holds the screen it was made on and the real
// length of its frames, so a replay sees the same screen and steps the same clock.
//
// While a script waits its own frame count stands still: a line after a wait applies as many
// frames after the wait ended as its number is after the wait's. A wait already met when its
// frame comes takes no frame at all, so a script without waits plays as it reads.
#include "engine/core/Errors.h"
#include "engine/input/InputEvent.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// A malformed input script; the message is "FILE:LINE: problem" (or "FILE: problem").
class InputScriptError : public EngineError {
public:
    using EngineError::EngineError;
};

/// A script's wait for the game to reach something: a loaded scene, a game state.
struct ScriptWait {
    /// The frames a wait may take before the script gives up (a minute at 60 frames a second).
    static constexpr std::int64_t DEFAULT_LIMIT = 3600;

    std::string kind;  ///< what is waited for: "scene", or a kind the game adds ("state")
    std::string name;  ///< which one
    std::int64_t limit = DEFAULT_LIMIT; ///< frames it may take, at least 1

    friend bool operator==(const ScriptWait&, const ScriptWait&) = default;
};

/// One line of a script.
struct ScriptedEvent {
    std::int64_t frame = 0; ///< the script's frame in which it applies (the engine's, until a wait)
    InputEvent event;       ///< what happens (unless this line is a wait)
    std::optional<ScriptWait> wait{}; ///< set for a wait line
    int line = 0; ///< 1-based line in the file it came from (0 when made in code)

    friend bool operator==(const ScriptedEvent& a, const ScriptedEvent& b) {
        return a.frame == b.frame && a.event == b.event && a.wait == b.wait;
    }
};

/// A parsed script: events in frame order.
struct InputScript {
    std::vector<ScriptedEvent> events; ///< in frame order, file order within a frame
    std::string source;                ///< the file it came from, for messages
};

/// Parses script text; `fileName` only names the source in error messages. Throws InputScriptError.
InputScript ParseInputScript(std::string_view text, std::string_view fileName);
/// Reads and parses a script file. Throws InputScriptError (an unreadable file included).
InputScript LoadInputScript(const std::string& path);

/// One script line (no newline) for an event in `frame`; ParseInputScript reads it back exactly.
std::string FormatInputLine(std::int64_t frame, const InputEvent& event);

} // namespace engine
