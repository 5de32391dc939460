#include "app/RenderStatsPublisher.h"

#include "engine/core/Engine.h"
#include "engine/render/RenderModule.h"
#include "framework/helpers/DebugOverlay.h"
#include "framework/helpers/FPSDisplay.h"

namespace app {

void RenderStatsPublisher::AfterUpdate(engine::Engine& engine) {
    auto* overlay = engine.FindModule<Orvane::Helpers::DebugOverlay>();
    auto* render = engine.FindModule<engine::RenderModule>();
    // Formatting costs a few allocations a frame: only while somebody looks.
    if (!overlay || !overlay->visible() || !render) return;
    using Orvane::Helpers::FPSDisplay;
    const engine::RenderStats& s = render->renderer().Stats();
    // Valid a second, so the values disappear soon after the overlay stops asking.
    FPSDisplay::AddOrReplaceValue("render: draw calls", s.drawCalls + s.shadowDrawCalls + s.particleDrawCalls, 1.0f);
    FPSDisplay::AddOrReplaceValue("render: triangles", s.triangles, 1.0f);
    FPSDisplay::AddOrReplaceValue("render: shadow triangles", s.shadowTriangles, 1.0f);
}

} // namespace app
