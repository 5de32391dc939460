#pragma once
// Turns SDL events into input events: the left mouse button or the first finger down is the
// primary pointer; touch positions (0..1 in SDL) become pixels of the screen.
#include "engine/input/InputEvent.h"
#include "engine/input/KeyCode.h"

#include <SDL.h>

#include <optional>
#include <vector>

namespace engine {

/// The key for an SDL key symbol, or nothing for keys the game does not know.
std::optional<KeyCode> KeyCodeFromSdl(SDL_Keycode sym);

/// Stateful translation of SDL's event stream (it tracks the primary finger and the last
/// pointer position). One per window; main thread.
class SdlInputTranslator {
public:
    /// The screen in pixels and the window in SDL's window coordinates (they differ on high-DPI
    /// displays; mouse positions are scaled from the second to the first). A window size of 0
    /// means the same as the pixels.
    void SetScreenSize(glm::ivec2 pixels, glm::ivec2 window = {0, 0});

    /// Appends what `event` means for input to `out` (nothing for events that are not input).
    /// Mouse events that SDL made up from touches are skipped, so a tap counts once.
    void Translate(const SDL_Event& event, std::vector<InputEvent>& out);

private:
    Vector2 MousePixels(int x, int y) const;
    Vector2 TouchPixels(float x, float y) const;
    void MoveTo(Vector2 p, std::vector<InputEvent>& out);

    glm::ivec2 pixels_{0, 0};
    glm::ivec2 window_{0, 0};
    std::optional<SDL_FingerID> primaryFinger_;
    std::optional<Vector2> lastPosition_;
};

} // namespace engine
