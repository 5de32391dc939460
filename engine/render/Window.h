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
    /// Size in window points (pixels on a normal screen; more pixels on a high-DPI one). The
    /// default is the portrait phone screen that headless runs pretend to have.
    int width = 720;
    int height = 1280;
    /// Shrinks the window, keeping its shape, when the display is too small for it.
    bool fitToDisplay = false;
    /// With no display (neither DISPLAY nor WAYLAND_DISPLAY) and no SDL_VIDEODRIVER chosen: open
    /// an offscreen window nobody sees (true), or refuse (false), as a player's run should.
    bool offscreenWithoutDisplay = true;
    bool resizable = true;
    bool fullscreen = false;
    bool vsync = true;
    /// Samples per pixel of the window itself; falls back to none when the driver has no
    /// multisampling. None by default: the renderer draws multisampled and resolves into the window.
    int multisample = 0;
};

/// One window with a current GL context, alive from construction to destruction. Not copyable.
class Window {
public:
    /// Opens the window and makes its context current; throws EngineError with SDL's reason
    /// when either fails, and when there is no display and offscreenWithoutDisplay is false.
    explicit Window(const WindowOptions& options = {});
    /// Why a window with `options` cannot open for want of a display, or empty when it can try.
    static std::string NoDisplayReason(const WindowOptions& options);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Takes the window's part of an event: resizes, minimise and restore, the close button,
    /// F11 for fullscreen. Returns true when the event was about this window.
    bool HandleEvent(const SDL_Event& event);
    /// Reads every pending event, lets HandleEvent see it, then hands it to `forward` (input). In
    /// the browser it first sizes the canvas's drawing buffer to the box the page shows it in.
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
    /// Browser only: resizes the window (the canvas's drawing buffer) to the page's shown box in
    /// device pixels, within DRAWING_BUFFER_BUDGET, when the page asks for that.
    void FollowPage();

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool vsync_ = false;
    bool closeRequested_ = false;
    bool minimized_ = false;
    bool focused_ = true;
};

} // namespace engine
