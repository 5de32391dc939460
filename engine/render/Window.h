#pragma once
// The game's window and its OpenGL 3.3 core context, over SDL2. Also runs with no display at
// all under SDL_VIDEODRIVER=offscreen (EGL), where the window is a buffer that is never shown.
#include "engine/core/Math.h"

#include <functional>
#include <string>

union SDL_Event;
struct SDL_Window;

namespace engine {

struct WindowOptions {
    std::string title = "Swarm Bowl";
    /// Size in window points (pixels on a normal screen; more pixels on a high-DPI one).
    int width = 1280;
    int height = 720;
    bool resizable = true;
    bool fullscreen = false;
    bool vsync = true;
    /// Samples per pixel for smooth edges; falls back to none when the driver has no multisampling.
    /// -1 chooses: 4 on a display, none offscreen, where a software rasteriser pays for every sample.
    int multisample = -1;
};

/// One window with a current GL context, alive from construction to destruction. Not copyable.
class Window {
public:
    /// Opens the window and makes its context current; throws EngineError with SDL's reason
    /// when either fails. With no display and no driver chosen it picks the offscreen driver.
    explicit Window(const WindowOptions& options = {});
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Takes the window's part of an event: resizes, minimise and restore, the close button,
    /// F11 for fullscreen. Returns true when the event was about this window.
    bool HandleEvent(const SDL_Event& event);
    /// Reads every pending event, lets HandleEvent see it, then hands it to `forward` (input).
    void PumpEvents(const std::function<void(const SDL_Event&)>& forward = {});
    /// Shows the frame drawn since the last swap.
    void SwapBuffers();

    void SetFullscreen(bool on);
    bool IsFullscreen() const;
    void ToggleFullscreen() { SetFullscreen(!IsFullscreen()); }
    /// True while the window is minimised: the game's clock pauses and nothing is drawn.
    bool IsMinimized() const;
    /// True while the window has the keyboard and pointer focus (lost to another window).
    bool HasFocus() const { return focused_; }
    /// True once the user asked to close the window (or the process got a quit request).
    bool CloseRequested() const { return closeRequested_; }

    /// Size in window points, the unit of pointer events.
    Vector2 Size() const;
    /// Size in pixels of the drawing surface; larger than Size() on high-DPI screens.
    Vector2 DrawableSize() const;
    /// Pixels per window point (1 on a normal screen).
    float PixelScale() const;
    /// Refresh rate of the window's display in Hz, or 60 when the display does not say.
    int RefreshRate() const;
    /// Whether swaps wait for the display (false when vsync was refused or not asked for).
    bool VsyncOn() const { return vsync_; }
    /// The SDL video driver in use ("x11", "wayland", "offscreen"...).
    std::string VideoDriver() const;

    /// The SDL window, for libraries that draw into it (the debug overlay).
    SDL_Window* Handle() const { return window_; }
    /// The SDL GL context (SDL_GLContext), for the same libraries.
    void* Context() const { return context_; }

private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool vsync_ = false;
    bool closeRequested_ = false;
    bool minimized_ = false;
    bool focused_ = true;
};

} // namespace engine
