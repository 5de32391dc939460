#include "engine/render/RenderPlan.h"

#include <algorithm>

namespace engine {
namespace {

/// Appends runs of `ids` (already grouped) that share mesh and material as batches.
void Runs(const std::vector<RenderItem>& items, const std::vector<std::uint32_t>& ids, bool withMaterial,
          RenderPlan& plan, std::vector<DrawBatch>& out) {
    for (std::uint32_t id : ids) {
        const RenderItem& it = items[id];
        const Material* m = withMaterial ? it.material : nullptr;
        if (out.empty() || out.back().mesh != it.mesh || out.back().material != m ||
            out.back().first + out.back().count != plan.order.size())
            out.push_back({it.mesh, m, static_cast<std::uint32_t>(plan.order.size()), 0});
        out.back().count++;
        plan.order.push_back(id);
    }
}

} // namespace

Vector4 WorldSphere(const Mesh& mesh, const Matrix4& model) {
    const Bounds& b = mesh.GetBounds();
    Vector3 c = Vector3(model * Vector4(b.center, 1.0f));
    float scale = std::max({glm::length(Vector3(model[0])), glm::length(Vector3(model[1])), glm::length(Vector3(model[2]))});
    return {c, glm::length(b.extents) * scale};
}

RenderPlan BuildRenderPlan(const FrameData& frame) {
    RenderPlan plan;
    const auto& items = frame.items;
    const Frustum frustum = Frustum::FromMatrix(frame.camera.ViewProjection());
    const Vector3 eye = frame.camera.position, forward = frame.camera.Forward();
    const bool shadows = frame.light.enabled && frame.light.shadows;

    std::vector<std::uint32_t> opaque, casters;
    std::vector<std::pair<float, std::uint32_t>> transparent;
    for (std::uint32_t i = 0; i < items.size(); ++i) {
        const RenderItem& it = items[i];
        if (!it.mesh || !it.material || it.mesh->TriangleCount() == 0) {
            plan.skipped++;
            continue;
        }
        const bool seeThrough = it.material->IsTransparent(it.tint.a);
        // Casters outside the view can still throw a shadow into it.
        if (shadows && it.castShadows && !seeThrough) casters.push_back(i);
        Vector4 s = WorldSphere(*it.mesh, it.model);
        if (!frustum.IntersectsSphere(Vector3(s), s.w)) {
            plan.culled++;
            continue;
        }
        if (seeThrough) transparent.emplace_back(glm::dot(Vector3(s) - eye, forward), i);
        else opaque.push_back(i);
    }

    // Grouping only: the depth buffer sorts opaque surfaces, so any order of groups will do.
    auto byPair = [&](std::uint32_t a, std::uint32_t b) {
        const RenderItem &x = items[a], &y = items[b];
        if (x.material != y.material) return std::less<const Material*>()(x.material, y.material);
        if (x.mesh != y.mesh) return std::less<const Mesh*>()(x.mesh, y.mesh);
        return a < b;
    };
    std::sort(opaque.begin(), opaque.end(), byPair);
    Runs(items, opaque, true, plan, plan.opaque);

    std::stable_sort(transparent.begin(), transparent.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<std::uint32_t> far;
    far.reserve(transparent.size());
    for (const auto& t : transparent) far.push_back(t.second);
    Runs(items, far, true, plan, plan.transparent);

    std::sort(casters.begin(), casters.end(), [&](std::uint32_t a, std::uint32_t b) {
        if (items[a].mesh != items[b].mesh) return std::less<const Mesh*>()(items[a].mesh, items[b].mesh);
        return a < b;
    });
    Runs(items, casters, false, plan, plan.shadow);
    return plan;
}

} // namespace engine
