#pragma once
// The order a frame is drawn in, worked out without touching the GPU: which items are visible,
// which share a draw call, and the back-to-front order of the transparent ones. The GL and the
// null renderer both use it, so draw-call counts are the same with and without a display.
#include "engine/render/FrameData.h"

#include <cstdint>
#include <vector>

namespace engine {

/// A run of items drawn by one instanced call: `count` entries of the plan's order from `first`.
struct DrawBatch {
    const Mesh* mesh = nullptr;
    /// None in the shadow pass, where only the shape matters.
    const Material* material = nullptr;
    std::uint32_t first = 0;
    std::uint32_t count = 0;
};

struct RenderPlan {
    /// Indices into FrameData::items; every batch is a run of it.
    std::vector<std::uint32_t> order;
    /// Opaque items, one batch per (mesh, material) pair.
    std::vector<DrawBatch> opaque;
    /// Transparent items from far to near; neighbours that share mesh and material are merged.
    std::vector<DrawBatch> transparent;
    /// Shadow casters, one batch per mesh.
    std::vector<DrawBatch> shadow;
    /// Items skipped: outside the view, or with no mesh, material or triangles.
    int culled = 0;
    int skipped = 0;
};

/// Plans `frame` as seen through `frame.camera`.
RenderPlan BuildRenderPlan(const FrameData& frame);

/// The world-space bounding sphere (centre, radius) of a mesh placed by `model`.
Vector4 WorldSphere(const Mesh& mesh, const Matrix4& model);

} // namespace engine
