#pragma once
// The renderer's service in the frame loop: each Render phase draws the loaded scenes from the
// main camera, then the 2D overlay, and shows the frame.
#include "engine/core/EngineModule.h"
#include "engine/core/Ref.h"
#include "engine/render/FrameData.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureFiles.h"
#include "engine/render/Window.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Engine;
class MeshFilter;
class MeshRenderer;

/// Owns the window (none headless) and the renderer. Add it to the engine before the scenes load.
class RenderModule : public EngineModule {
public:
    /// The screen a headless run pretends to have (a portrait phone, as input assumes), and the
    /// default window size.
    static constexpr Vector2 HEADLESS_SCREEN_SIZE{720, 1280};

    /// Something that draws into the overlay after the 3D picture (the interface, debug text).
    using OverlayDrawer = std::function<void(Engine&, Overlay2D&)>;

    /// A module over `renderer`, drawing into `window` (none: headless, with the null renderer).
    explicit RenderModule(std::unique_ptr<Renderer> renderer, std::unique_ptr<Window> window = nullptr);
    ~RenderModule() override;
    /// Headless: the null renderer and no window. Otherwise a window (options) with the GL
    /// renderer; throws EngineError when the window or GL cannot start.
    static std::unique_ptr<RenderModule> Create(bool headless, const WindowOptions& options = {});

    /// Frame step 8: draws the frame and shows it. Nothing while the window is minimised.
    void Render(Engine& engine) override;

    /// The frame as the renderer will get it: the main camera, its background, the light, every
    /// active enabled MeshRenderer, TextMesh and ParticleSystem, then the overlay drawers. Valid
    /// until the next call.
    const FrameData& BuildFrame(Engine& engine);
    /// Builds and draws the frame without showing it (screenshots, benchmarks, tests).
    void DrawFrame(Engine& engine);
    /// Draws the current frame and writes it to `path` as a PNG. Throws InvalidOperation when
    /// headless and EngineError when the file cannot be written.
    void WriteScreenshot(Engine& engine, const std::string& path);

    /// Adds an overlay drawer; drawers run in the order added, every frame.
    void AddOverlayDrawer(OverlayDrawer drawer) { overlayDrawers_.push_back(std::move(drawer)); }
    /// Adds GL drawing of its own (the debug overlay through Dear ImGui) that runs after the frame
    /// is drawn and before it is shown, with the window's context current. Not called headless.
    void AddAfterDraw(std::function<void(Engine&)> draw) { afterDraw_.push_back(std::move(draw)); }

    /// Size of the picture in pixels: the window's drawable size, or the headless screen.
    Vector2 ScreenSize() const;
    /// Sets the headless screen size (ignored with a window, whose size rules).
    void SetScreenSize(const Vector2& pixels) { headlessSize_ = pixels; }
    /// True while the window is minimised: the game's clock should not run.
    bool IsMinimized() const { return window_ && window_->IsMinimized(); }

    /// The run's pictures, named inside `engine`'s data folder; made on first use.
    TextureLibrary& Textures(const Engine& engine);

    Renderer& renderer() const { return *renderer_; }
    /// The window, or nullptr headless.
    Window* window() const { return window_.get(); }

private:
    /// A renderer the frame may draw and the filter on its object, as found at drawnVersion_.
    struct DrawnRenderer {
        Ref<MeshRenderer> renderer;
        Ref<MeshFilter> filter;
    };
    /// The active renderers of the loaded scenes with their filters, found again when the
    /// hierarchy's version moves on.
    const std::vector<DrawnRenderer>& Drawn(Engine& engine);

    std::unique_ptr<Window> window_;
    std::unique_ptr<Renderer> renderer_;
    std::vector<OverlayDrawer> overlayDrawers_;
    std::vector<std::function<void(Engine&)>> afterDraw_;
    FrameData frame_;
    std::vector<std::vector<ParticleQuad>> particleQuads_;
    Vector2 headlessSize_ = HEADLESS_SCREEN_SIZE;
    std::unique_ptr<TextureLibrary> textures_;
    std::vector<DrawnRenderer> drawn_;
    std::uint64_t drawnVersion_ = 0;
};

/// Draws the current frame of `engine` and writes it to `path` (--screenshot). Throws
/// InvalidOperation when the engine has no RenderModule or runs headless.
void TakeScreenshot(Engine& engine, const std::string& path);

} // namespace engine
