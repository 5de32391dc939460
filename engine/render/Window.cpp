#include "engine/render/Window.h"

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/render/DrawingBuffer.h"
#include "engine/render/GlApi.h"

#include <SDL2/SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <algorithm>
#include <cstdlib>
#include <string_view>

namespace engine {
namespace {

// SDL reads these attributes when the window and context are created, so this has to run before
// each attempt. The reset clears what the previous attempt asked for.
void RequestContext(int samples) {
    SDL_GL_ResetAttributes();
#ifdef __EMSCRIPTEN__
    // WebGL 2. An alpha channel makes the canvas RGBA8 like the renderer's multisampled buffers,
    // which WebGL resolves into it only when the formats match; the frames draw alpha 1 throughout.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
#endif
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    // One sample means no multisampling, so 0 and 1 both request a plain buffer.
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 1 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples > 1 ? samples : 0);
}

// An explicit SDL_VIDEODRIVER counts as a display, whatever driver it names, so the user's choice
// is left alone.
bool NoDisplay() {
#ifdef __EMSCRIPTEN__
    return false;  // the page's canvas
#else
    return !std::getenv("SDL_VIDEODRIVER") && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY");
#endif
}

} // namespace

// An empty result means opening may be tried, either on a display or offscreen when the options
// allow it.
std::string Window::NoDisplayReason(const WindowOptions& options) {
    if (!NoDisplay() || options.offscreenWithoutDisplay) return {};
    return "There is no display to open the window on (neither DISPLAY nor WAYLAND_DISPLAY is set): run with "
           "--headless --frames K, or set SDL_VIDEODRIVER=offscreen for a window nobody sees";
}

Window::Window(const WindowOptions& options) {
    if (std::string why = NoDisplayReason(options); !why.empty()) throw EngineError(why);
    // SDL would try X11 and Wayland and print errors first; with neither there, go offscreen.
    if (NoDisplay()) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        throw EngineError(std::string("Cannot start SDL video: ") + SDL_GetError());

#ifdef __EMSCRIPTEN__
    // The canvas's drawing buffer is the window, pixel for pixel: its size is chosen from the
    // page's layout (FollowPage), not SDL's size times the device pixel ratio, which on a phone is
    // more than twice the pixels the page shows.
    Uint32 flags = SDL_WINDOW_OPENGL;
#else
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
#endif
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // Multisampling first; drivers without it refuse the window or the context, so retry plain.
    const int wanted = std::max(options.multisample, 0);
    int width = options.width, height = options.height;
    SDL_Rect usable;
#ifdef __EMSCRIPTEN__
    // The page scales the canvas to the browser's window itself; the "display" SDL sees there is
    // the device's screen, and shrinking to it would leave input scripts off the picture.
    const bool fit = false;
#else
    const bool fit = options.fitToDisplay;
#endif
    if (fit && SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0 &&
        (width > usable.w || height > usable.h)) {
        // Room for the window's frame, so the whole picture stays on screen.
        const double scale = std::min(usable.w / double(width), usable.h / double(height)) * 0.92;
        width = std::max(1, int(width * scale));
        height = std::max(1, int(height * scale));
    }
    for (int samples : {wanted, 0}) {
        RequestContext(samples);
        window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   width, height, flags);
        if (window_) context_ = SDL_GL_CreateContext(window_);
        if (context_) break;
        if (window_) SDL_DestroyWindow(window_);
        window_ = nullptr;
        if (samples <= 1) break;
    }
    if (!context_) {
        std::string why = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw EngineError(std::string(GlApi::ES ? "Cannot open a WebGL 2 context: " : "Cannot open a window with an OpenGL 3.3 context: ") + why);
    }
    SDL_GL_MakeCurrent(window_, context_);
    if (options.vsync) {
        // Adaptive sync first (tears rather than stalls on a late frame), then plain.
        vsync_ = SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0;
        if (!vsync_) Log::Info("Window: vsync is not available on the {} driver", VideoDriver());
    } else {
        SDL_GL_SetSwapInterval(0);
    }
}

// Reverse order of creation: the context belongs to the window, and both need the video subsystem.
Window::~Window() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Window::HandleEvent(const SDL_Event& e) {
    switch (e.type) {
    case SDL_QUIT:
        closeRequested_ = true;
        return true;
    case SDL_WINDOWEVENT:
        if (e.window.windowID != SDL_GetWindowID(window_)) return false;
        switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE: closeRequested_ = true; break;
        case SDL_WINDOWEVENT_MINIMIZED: minimized_ = true; break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED: minimized_ = false; break;
        case SDL_WINDOWEVENT_FOCUS_LOST: focused_ = false; break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: focused_ = true; break;
        default: break;
        }
        return true;
    case SDL_KEYDOWN:
        if (e.key.keysym.sym == SDLK_F11 && !e.key.repeat) {
            ToggleFullscreen();
            return true;
        }
        return false;
    default:
        return false;
    }
}

#ifdef __EMSCRIPTEN__
void Window::FollowPage() {
    // The page publishes the box it shows the canvas in (CSS pixels and the device pixel ratio)
    // each time it lays the page out, or nothing while the game must keep the size it was asked
    // for (a screenshot, an input script, an explicit --size).
    double shown[3] = {0, 0, 0};
    EM_ASM({
        var s = Module['canvasShown'];
        if (!s) return;
        HEAPF64[($0 >> 3) + 0] = s.width;
        HEAPF64[($0 >> 3) + 1] = s.height;
        HEAPF64[($0 >> 3) + 2] = s.ratio;
    }, shown);
    if (!(shown[0] > 0 && shown[1] > 0)) return;
    const glm::ivec2 wanted = DrawingBufferSize({float(shown[0]), float(shown[1])}, float(shown[2]));
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    // SDL resizes the canvas and queues the size change, which the pump below hands on.
    if (wanted.x != w || wanted.y != h) SDL_SetWindowSize(window_, wanted.x, wanted.y);
}
#else
void Window::FollowPage() {}
#endif

void Window::PumpEvents(const std::function<void(const SDL_Event&)>& forward) {
    FollowPage();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        HandleEvent(e);
        if (forward) forward(e);
    }
}

void Window::SwapBuffers() { SDL_GL_SwapWindow(window_); }

// A refusal is logged rather than thrown, and IsFullscreen asks SDL, so it reports the actual
// mode.
void Window::SetFullscreen(bool on) {
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        Log::Warning("Window: cannot {} fullscreen: {}", on ? "enter" : "leave", SDL_GetError());
}

// The desktop flag includes SDL's plain fullscreen bit, so the mask matches either kind of
// fullscreen.
bool Window::IsFullscreen() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }

// Either source is enough: the flag kept from events or SDL's own current state.
bool Window::IsMinimized() const { return minimized_ || (SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED) != 0; }

Vector2 Window::Size() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {float(w), float(h)};
}

Vector2 Window::DrawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {float(w), float(h)};
}

// A window 800 units wide with 1600 pixels gives 2; a zero width gives 1 instead of dividing by
// zero.
float Window::PixelScale() const {
    Vector2 s = Size(), d = DrawableSize();
    return s.x > 0 ? d.x / s.x : 1.0f;
}

// Falls back to 60 when the display is unknown or its mode reports a rate of 0, so the result is
// above zero.
int Window::RefreshRate() const {
    SDL_DisplayMode mode;
    int display = SDL_GetWindowDisplayIndex(window_);
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0) return mode.refresh_rate;
    return 60;
}

std::string Window::VideoDriver() const {
    // SDL returns null while no video driver is running.
    const char* d = SDL_GetCurrentVideoDriver();
    return d ? d : "none";
}

} // namespace engine
