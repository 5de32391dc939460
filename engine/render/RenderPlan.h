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
    /// Shadow casters left out because they lie outside the light's shadow box.
    int shadowCulled = 0;
};

/// Plans `frame` as seen through `frame.camera`. Each item is drawn as the level of detail of its
/// mesh that fits its size on screen, and one level coarser in the shadow pass.
RenderPlan BuildRenderPlan(const FrameData& frame);

/// The light's view-projection for a shadow box `light.shadowDistance` across, centred ahead
/// of the camera and snapped to whole shadow-map texels so it does not shimmer as the camera moves.
Matrix4 ShadowMatrix(const DirectionalLight& light, const CameraView& camera, int mapSize);

/// How much of the picture's height a bounding sphere (centre, radius) covers, 1 for all of it.
float ScreenHeightOf(const CameraView& camera, const Vector4& sphere);

/// The world-space bounding sphere (centre, radius) of a mesh placed by `model`.
Vector4 WorldSphere(const Mesh& mesh, const Matrix4& model);

} // namespace engine
