#pragma once
// AppFocus: whether the player can see and reach the game's window right now.

namespace engine {

/// The window's focus and minimised state as the platform last reported them. The run loop sets
/// it from window events; headless runs and tests set it directly. Both true-to-life defaults:
/// focused and not minimised.
struct AppFocus {
    /// The window has the keyboard and pointer focus.
    bool hasFocus = true;
    /// The window is minimised (nothing is shown).
    bool minimized = false;
    /// True while the player is away: focus lost or minimised.
    bool Away() const { return !hasFocus || minimized; }
};

} // namespace engine
