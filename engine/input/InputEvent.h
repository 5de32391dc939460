#pragma once
// One input event as the input state receives it, whatever its source (SDL, a script, a test).
#include "engine/core/Math.h"
#include "engine/input/KeyCode.h"

#include <glm/vec2.hpp>

namespace engine {

/// What an input event does to the state.
enum class InputEventType {
    PRESS,   ///< the primary pointer goes down at `position`
    MOVE,    ///< the pointer moves to `position` (held or not)
    RELEASE, ///< the primary pointer goes up where it is
    KEY,     ///< `key` is pressed
    SCREEN,  ///< the screen is now `screenSize` pixels
    TIME,    ///< frames last `seconds` of real time from this one on (replays feed it to the clock)
};

/// An input event. Positions are pixels, y down from the top-left corner of the screen.
struct InputEvent {
    InputEventType type = InputEventType::MOVE;
    Vector2 position{0, 0};      ///< PRESS, MOVE (and a RELEASE in Input::FrameEvents)
    KeyCode key = KeyCode::NONE; ///< KEY
    glm::ivec2 screenSize{0, 0}; ///< SCREEN, pixels
    float seconds = 0;           ///< TIME, real seconds per frame

    /// The primary pointer goes down at x, y.
    static InputEvent Press(float x, float y) { return {InputEventType::PRESS, {x, y}}; }
    /// The pointer moves to x, y.
    static InputEvent Move(float x, float y) { return {InputEventType::MOVE, {x, y}}; }
    /// The primary pointer goes up.
    static InputEvent Release() { return {InputEventType::RELEASE}; }
    /// `key` is pressed.
    static InputEvent Key(KeyCode key) { return {InputEventType::KEY, {0, 0}, key}; }
    /// The screen becomes width x height pixels.
    static InputEvent Screen(int width, int height) {
        return {InputEventType::SCREEN, {0, 0}, KeyCode::NONE, {width, height}};
    }
    /// Frames last `seconds` of real time from this one on.
    static InputEvent Time(float seconds) {
        return {InputEventType::TIME, {0, 0}, KeyCode::NONE, {0, 0}, seconds};
    }

    friend bool operator==(const InputEvent&, const InputEvent&) = default;
};

} // namespace engine
