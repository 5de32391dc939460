#include "engine/render/RenderPlan.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <glm/gtc/matrix_transform.hpp>

namespace engine {
namespace {

/// The tangent of half the camera's vertical field of view: the picture's half height at distance 1.
float HalfFieldTan(const CameraView& camera) {
    return std::tan(glm::radians(std::clamp(camera.fieldOfView, 1.0f, 179.0f)) * 0.5f);
}

/// ScreenHeightOf with the tangent worked out once for the frame (a tan per item showed in the
/// profile of a swarm's frame).
float ScreenHeightAt(const CameraView& camera, float halfFieldTan, const Vector4& sphere) {
    const float distance = std::max(glm::length(Vector3(sphere) - camera.position), camera.nearClip);
    return sphere.w / (distance * halfFieldTan);
}

/// Reorders `ids`, ascending, so that the items of one (material, mesh) pair are neighbours: pairs
/// in pointer order, the ids of each still ascending. The order a sort by (material, mesh, id)
/// gives, found in two passes, as a swarm is many items in few pairs (a sort showed in the profile
/// of its frame); a frame of many pairs is sorted.
template <class MaterialOf, class MeshOf> void GroupByPair(std::vector<std::uint32_t>& ids, MaterialOf materialOf, MeshOf meshOf) {
    struct Pair {
        const Material* material;
        const Mesh* mesh;
        std::uint32_t next = 0;  // the count, then where the pair's next id goes
    };
    auto before = [](const Material* am, const Mesh* ah, const Material* bm, const Mesh* bh) {
        if (am != bm) return std::less<const Material*>()(am, bm);
        return std::less<const Mesh*>()(ah, bh);
    };
    constexpr std::size_t FEW = 64;
    std::vector<Pair> pairs;
    std::vector<std::uint32_t> pairOf(ids.size());
    std::size_t last = 0;
    for (std::size_t k = 0; k < ids.size(); ++k) {
        const Material* m = materialOf(ids[k]);
        const Mesh* mesh = meshOf(ids[k]);
        if (pairs.empty() || pairs[last].material != m || pairs[last].mesh != mesh) {
            last = 0;
            while (last < pairs.size() && (pairs[last].material != m || pairs[last].mesh != mesh)) ++last;
            if (last == pairs.size()) {
                if (pairs.size() == FEW) {
                    std::sort(ids.begin(), ids.end(), [&](std::uint32_t a, std::uint32_t b) {
                        const Material *ma = materialOf(a), *mb = materialOf(b);
                        const Mesh *ha = meshOf(a), *hb = meshOf(b);
                        if (ma != mb || ha != hb) return before(ma, ha, mb, hb);
                        return a < b;
                    });
                    return;
                }
                pairs.push_back({m, mesh});
            }
        }
        pairs[last].next++;
        pairOf[k] = static_cast<std::uint32_t>(last);
    }
    std::vector<std::uint32_t> byPointer(pairs.size());
    for (std::uint32_t p = 0; p < byPointer.size(); ++p) byPointer[p] = p;
    std::sort(byPointer.begin(), byPointer.end(), [&](std::uint32_t a, std::uint32_t b) {
        return before(pairs[a].material, pairs[a].mesh, pairs[b].material, pairs[b].mesh);
    });
    std::uint32_t at = 0;
    for (std::uint32_t p : byPointer) at += std::exchange(pairs[p].next, at);
    std::vector<std::uint32_t> grouped(ids.size());
    for (std::size_t k = 0; k < ids.size(); ++k) grouped[pairs[pairOf[k]].next++] = ids[k];
    ids.swap(grouped);
}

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

float ScreenHeightOf(const CameraView& camera, const Vector4& sphere) { return ScreenHeightAt(camera, HalfFieldTan(camera), sphere); }

RenderPlan BuildRenderPlan(const FrameData& frame) {
    RenderPlan plan;
    const auto& items = frame.items;
    const Frustum frustum = Frustum::FromMatrix(frame.camera.ViewProjection());
    const Vector3 eye = frame.camera.position, forward = frame.camera.Forward();
    const bool shadows = frame.light.enabled && frame.light.shadows;
    // The shadow map's box; a little wider, as the renderer snaps it to whole texels.
    const Frustum lightBox = Frustum::FromMatrix(ShadowMatrix(frame.light, frame.camera, 2048));
    const float snapMargin = std::max(frame.light.shadowDistance, 1.0f) / 256.0f;
    const float halfFieldTan = HalfFieldTan(frame.camera);

    std::vector<std::uint32_t> opaque, casters;
    opaque.reserve(items.size());
    casters.reserve(items.size());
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
        const float screenHeight = ScreenHeightAt(frame.camera, halfFieldTan, s);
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
    GroupByPair(opaque, [&](std::uint32_t id) { return items[id].material; }, [&](std::uint32_t id) { return drawn[id]; });
    plan.order.reserve(opaque.size() + transparent.size() + casters.size());
    Runs(items, drawn, opaque, true, plan, plan.opaque);

    std::stable_sort(transparent.begin(), transparent.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<std::uint32_t> far;
    far.reserve(transparent.size());
    for (const auto& t : transparent) far.push_back(t.second);
    Runs(items, drawn, far, true, plan, plan.transparent);

    GroupByPair(casters, [](std::uint32_t) { return static_cast<const Material*>(nullptr); },
                [&](std::uint32_t id) { return shadowDrawn[id]; });
    Runs(items, shadowDrawn, casters, false, plan, plan.shadow);
    return plan;
}

} // namespace engine
