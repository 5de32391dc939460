#pragma once
// The input state one frame sees: the primary pointer (mouse or first finger), the keys pressed
// in this frame, and the screen size. It changes only in the frame's input step.
#include "engine/core/Math.h"
#include "engine/input/InputEvent.h"
#include "engine/input/KeyCode.h"

#include <bitset>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {

/// Everything a frame can read from Input, as one comparable value (replays compare these).
struct InputSnapshot {
    Vector2 mousePosition{0, 0};         ///< MousePosition()
    bool held = false;                   ///< GetMouseButton(0)
    bool down = false;                   ///< GetMouseButtonDown(0)
    bool up = false;                     ///< GetMouseButtonUp(0)
    std::bitset<KEY_CODE_COUNT> keysDown; ///< GetKeyDown, by KeyCode value
    glm::ivec2 screenSize{0, 0};         ///< ScreenSize()

    friend bool operator==(const InputSnapshot&, const InputSnapshot&) = default;
};

/// The frame's input state. Button 0 is the primary pointer; there is no other button.
class Input {
public:
    /// Screen size before anything reports one (a portrait phone; headless runs keep it).
    static constexpr int DEFAULT_SCREEN_WIDTH = 720;
    static constexpr int DEFAULT_SCREEN_HEIGHT = 1280;

    /// Starts a new frame: pressed/released-this-frame flags, keys and the event list are cleared;
    /// the held button and the pointer position carry over.
    void BeginFrame();
    /// Applies one event. A press while held only moves the pointer; a release while not held is
    /// ignored; a screen size below 1 pixel is ignored (a minimised window reports 0); a frame
    /// time is not input and changes nothing.
    void Apply(const InputEvent& event);
    /// Back to the state before any event (tests and a fresh session).
    void Reset() { *this = Input(); }

    /// The primary pointer is held now (button 0; any other button is never held).
    bool GetMouseButton(int button) const { return button == 0 && held_; }
    /// The primary pointer went down in this frame, even if it also went up again.
    bool GetMouseButtonDown(int button) const { return button == 0 && down_; }
    /// The primary pointer went up in this frame, even if it went down again after.
    bool GetMouseButtonUp(int button) const { return button == 0 && up_; }
    /// The key was pressed in this frame.
    bool GetKeyDown(KeyCode key) const { return keysDown_.test(static_cast<std::size_t>(key)); }

    /// The pointer's last position in pixels, y down from the top-left (kept after a release).
    Vector2 MousePosition() const { return mousePosition_; }
    /// The screen size in pixels.
    glm::ivec2 ScreenSize() const { return screenSize_; }
    /// The screen's width in pixels.
    int ScreenWidth() const { return screenSize_.x; }
    /// The screen's height in pixels.
    int ScreenHeight() const { return screenSize_.y; }

    /// The events that took effect in this frame, in order (ignored presses and releases left
    /// out; a press while held appears as a move; a release carries the position it happened
    /// at); the UI event system delivers pointer down and up from these.
    const std::vector<InputEvent>& FrameEvents() const { return frameEvents_; }

    /// Everything a frame can read, for comparing runs.
    InputSnapshot Snapshot() const;

private:
    Vector2 mousePosition_{0, 0};
    bool held_ = false;
    bool down_ = false;
    bool up_ = false;
    std::bitset<KEY_CODE_COUNT> keysDown_;
    glm::ivec2 screenSize_{DEFAULT_SCREEN_WIDTH, DEFAULT_SCREEN_HEIGHT};
    std::vector<InputEvent> frameEvents_;
};

} // namespace engine
