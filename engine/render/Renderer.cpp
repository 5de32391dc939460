/*
 * Derives a frame's statistics from its render plan, with no GPU involved. The null renderer plans
 * each frame as for drawing, but only keeps the counts.
 */
#include "engine/render/Renderer.h"

#include "engine/core/Errors.h"

namespace engine {

RenderStats CountFrame(const FrameData& frame, const RenderPlan& plan) {
    RenderStats s;
    s.culled = plan.culled;
    for (const auto* list : {&plan.opaque, &plan.transparent})
        for (const DrawBatch& b : *list) {
            s.drawCalls++;
            s.instances += static_cast<int>(b.count);
            // Widened before multiplying: 1,000 instances of 3,000,000 triangles make
            // 3,000,000,000, too many for a 32-bit int. The mesh is the chosen level of detail and
            // not null, as the plan skips items without one.
            s.triangles += static_cast<long long>(b.count) * b.mesh->TriangleCount();
        }
    s.shadowDrawCalls = static_cast<int>(plan.shadow.size());
    s.shadowCulled = plan.shadowCulled;
    for (const DrawBatch& b : plan.shadow) s.shadowTriangles += static_cast<long long>(b.count) * b.mesh->TriangleCount();
    for (const ParticleBatch& p : frame.particles)
        if (!p.quads.empty()) {
            s.particleDrawCalls++;
            s.particles += static_cast<int>(p.quads.size());
        }
    s.overlayCommands = static_cast<int>(frame.overlay.Commands().size());
    return s;
}

void NullRenderer::Render(const FrameData& frame) {
    stats_ = CountFrame(frame, BuildRenderPlan(frame));
    text_.EndFrame();
}

Picture NullRenderer::Capture() {
    throw InvalidOperation("A headless run draws nothing, so there is no picture to capture");
}

} // namespace engine
