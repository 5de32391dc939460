#pragma once
// The renderer seen by the rest of the engine: one call draws a frame from plain lists.
// GlRenderer draws with OpenGL; NullRenderer (headless runs) plans the same frame and draws
// nothing, so counts and text measures agree between the two.
#include "engine/render/FrameData.h"
#include "engine/render/Picture.h"
#include "engine/render/RenderPlan.h"
#include "engine/render/TextRasterizer.h"

#include <memory>

namespace engine {

/// What the last frame cost.
struct RenderStats {
    /// Instanced mesh draws of the main pass (opaque and transparent).
    int drawCalls = 0;
    /// Draws of the shadow pass.
    int shadowDrawCalls = 0;
    /// Draws of particle systems.
    int particleDrawCalls = 0;
    /// Items drawn, triangles drawn in the main pass, particles drawn.
    int instances = 0;
    long long triangles = 0;
    int particles = 0;
    /// Triangles drawn into the shadow map.
    long long shadowTriangles = 0;
    /// Items left out because they were outside the view; casters outside the light's box.
    int culled = 0;
    int shadowCulled = 0;
    /// Overlay commands drawn.
    int overlayCommands = 0;
};

/// The stats a frame planned as `plan` has; both renderers report exactly these.
RenderStats CountFrame(const FrameData& frame, const RenderPlan& plan);

class Renderer {
public:
    virtual ~Renderer() = default;
    /// True when nothing is drawn (headless).
    virtual bool IsHeadless() const = 0;
    /// Draws `frame` into the current target, sized frame.camera.pixelSize.
    virtual void Render(const FrameData& frame) = 0;
    /// The picture of the last Render, read before the buffers are swapped. Throws
    /// InvalidOperation when headless or before any frame.
    virtual Picture Capture() = 0;
    /// Counts of the last Render.
    const RenderStats& Stats() const { return stats_; }
    /// The text maker the overlay uses; the interface measures its labels with it.
    TextRasterizer& Text() { return text_; }

protected:
    RenderStats stats_;
    TextRasterizer text_;
};

/// Plans every frame and draws nothing; for headless runs, tests and the bot.
class NullRenderer final : public Renderer {
public:
    bool IsHeadless() const override { return true; }
    void Render(const FrameData& frame) override;
    Picture Capture() override;
};

} // namespace engine
