#include "engine/render/RenderPlan.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace engine {
namespace {

/// Appends runs of `ids` (already grouped) that share drawn mesh and material as batches.
void Runs(const std::vector<RenderItem>& items, const std::vector<const Mesh*>& drawn,
          const std::vector<std::uint32_t>& ids, bool withMaterial, RenderPlan& plan, std::vector<DrawBatch>& out) {
    for (std::uint32_t id : ids) {
        const RenderItem& it = items[id];
        const Material* m = withMaterial ? it.material : nullptr;
        const Mesh* mesh = drawn[id];
        if (out.empty() || out.back().mesh != mesh || out.back().material != m ||
            out.back().first + out.back().count != plan.order.size())
            out.push_back({mesh, m, static_cast<std::uint32_t>(plan.order.size()), 0});
        out.back().count++;
        plan.order.push_back(id);
    }
}

} // namespace

Matrix4 ShadowMatrix(const DirectionalLight& light, const CameraView& camera, int mapSize) {
    const float half = std::max(light.shadowDistance, 1.0f) * 0.5f;
    Vector3 dir = Normalized(light.direction);
    if (dir == Vector3(0)) dir = Vector3(0, -1, 0);
    // Most of the box lies ahead of the camera, where the eye looks.
    Vector3 centre = camera.position + camera.Forward() * (half * 0.8f);
    Vector3 up = std::abs(dir.y) > 0.99f ? Vector3(0, 0, 1) : Vector3(0, 1, 0);
    Matrix4 view = glm::lookAtLH(centre - dir * (half * 2.0f), centre, up);
    Matrix4 proj = glm::orthoLH_NO(-half, half, -half, half, 0.0f, half * 4.0f);
    Matrix4 m = proj * view;
    // Snap the world origin to a texel so the map's texels stay put on the ground.
    Vector4 o = m * Vector4(0, 0, 0, 1);
    Vector2 texels = Vector2(o) * (mapSize * 0.5f);
    Vector2 shift = (glm::round(texels) - texels) / (mapSize * 0.5f);
    return glm::translate(Matrix4(1.0f), Vector3(shift, 0.0f)) * m;
}

Vector4 WorldSphere(const Mesh& mesh, const Matrix4& model) {
    const Bounds& b = mesh.GetBounds();
    Vector3 c = Vector3(model * Vector4(b.center, 1.0f));
    float scale = std::max({glm::length(Vector3(model[0])), glm::length(Vector3(model[1])), glm::length(Vector3(model[2]))});
    return {c, glm::length(b.extents) * scale};
}

float ScreenHeightOf(const CameraView& camera, const Vector4& sphere) {
    const float distance = std::max(glm::length(Vector3(sphere) - camera.position), camera.nearClip);
    const float halfHeight = distance * std::tan(glm::radians(std::clamp(camera.fieldOfView, 1.0f, 179.0f)) * 0.5f);
    return sphere.w / halfHeight;
}

RenderPlan BuildRenderPlan(const FrameData& frame) {
    RenderPlan plan;
    const auto& items = frame.items;
    const Frustum frustum = Frustum::FromMatrix(frame.camera.ViewProjection());
    const Vector3 eye = frame.camera.position, forward = frame.camera.Forward();
    const bool shadows = frame.light.enabled && frame.light.shadows;
    // The shadow map's box; a little wider, as the renderer snaps it to whole texels.
    const Frustum lightBox = Frustum::FromMatrix(ShadowMatrix(frame.light, frame.camera, 2048));
    const float snapMargin = std::max(frame.light.shadowDistance, 1.0f) / 256.0f;

    std::vector<std::uint32_t> opaque, casters;
    std::vector<std::pair<float, std::uint32_t>> transparent;
    std::vector<const Mesh*> drawn(items.size(), nullptr), shadowDrawn(items.size(), nullptr);
    for (std::uint32_t i = 0; i < items.size(); ++i) {
        const RenderItem& it = items[i];
        if (!it.mesh || !it.material || it.mesh->TriangleCount() == 0) {
            plan.skipped++;
            continue;
        }
        const bool seeThrough = it.material->IsTransparent(it.tint.a);
        Vector4 s = WorldSphere(*it.mesh, it.model);
        const float screenHeight = ScreenHeightOf(frame.camera, s);
        drawn[i] = &it.mesh->LodFor(screenHeight);
        // Casters outside the view can still throw a shadow into it, but not from outside the
        // light's box. The filtered shadow hides a coarser shape.
        if (shadows && it.castShadows && !seeThrough) {
            if (lightBox.IntersectsSphere(Vector3(s), s.w + snapMargin)) {
                shadowDrawn[i] = &it.mesh->LodFor(screenHeight, 1);
                casters.push_back(i);
            } else {
                plan.shadowCulled++;
            }
        }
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
        if (drawn[a] != drawn[b]) return std::less<const Mesh*>()(drawn[a], drawn[b]);
        return a < b;
    };
    std::sort(opaque.begin(), opaque.end(), byPair);
    Runs(items, drawn, opaque, true, plan, plan.opaque);

    std::stable_sort(transparent.begin(), transparent.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<std::uint32_t> far;
    far.reserve(transparent.size());
    for (const auto& t : transparent) far.push_back(t.second);
    Runs(items, drawn, far, true, plan, plan.transparent);

    std::sort(casters.begin(), casters.end(), [&](std::uint32_t a, std::uint32_t b) {
        if (shadowDrawn[a] != shadowDrawn[b]) return std::less<const Mesh*>()(shadowDrawn[a], shadowDrawn[b]);
        return a < b;
    });
    Runs(items, shadowDrawn, casters, false, plan, plan.shadow);
    return plan;
}

} // namespace engine
