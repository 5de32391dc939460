#pragma once
// Which of the engine's two frame times drives a tween.

namespace engine {

/// Scaled follows the game's time scale (stops while the game is paused at scale 0);
/// Unscaled follows real frame time (for menus and fades that must run during a pause).
enum class TweenClock { Scaled, Unscaled };

} // namespace engine
