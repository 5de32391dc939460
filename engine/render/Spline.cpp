#include "engine/render/Spline.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Where the two palette texels are sampled (nearest filtering keeps the colours apart).
constexpr Vector2 FILL_UV{0.25f, 0.5f};
constexpr Vector2 OUTLINE_UV{0.75f, 0.5f};
// The outline sits this far in front of the fill (towards a camera looking along +z), so the two
// never fight over depth.
constexpr float OUTLINE_LIFT = 0.002f;

bool SameColor(const Color& a, const Color& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

} // namespace

void Spline::SetPoints(std::vector<Vector3> points) {
    points_ = std::move(points);
    dirty_ = true;
}

void Spline::SetClosed(bool value) {
    if (closed_ != value) dirty_ = true;
    closed_ = value;
}

Vector3 Spline::CatmullRom(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3, float t) {
    float t2 = t * t, t3 = t2 * t;
    return 0.5f * (2.0f * p1 + (p2 - p0) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                   (3.0f * p1 - p0 - 3.0f * p2 + p3) * t3);
}

std::vector<Vector3> Spline::Sample() const {
    const int n = static_cast<int>(points_.size());
    std::vector<Vector3> out;
    if (n == 0) return out;
    if (n == 1) return {points_[0]};
    const int per = std::max(1, samplesPerSegment);
    // An open curve repeats its end points as their own outer neighbours.
    auto at = [&](int i) {
        if (closed_) return points_[static_cast<std::size_t>(((i % n) + n) % n)];
        return points_[static_cast<std::size_t>(std::clamp(i, 0, n - 1))];
    };
    const int segments = closed_ ? n : n - 1;
    out.reserve(static_cast<std::size_t>(segments * per + 1));
    for (int s = 0; s < segments; ++s)
        for (int k = 0; k < per; ++k)
            out.push_back(CatmullRom(at(s - 1), at(s), at(s + 1), at(s + 2), static_cast<float>(k) / static_cast<float>(per)));
    if (!closed_) out.push_back(points_.back());
    return out;
}

void Spline::Awake() {
    palette_ = std::make_shared<Texture>(2, 1);
    palette_->linearFilter = false;
    material_ = std::make_shared<Material>();
    material_->name = "Spline";
    material_->lit = false;
    material_->doubleSided = true;
    material_->receiveShadows = false;
    material_->texture = palette_;
    if (auto* r = GetComponent<MeshRenderer>()) {
        r->sharedMaterial = material_;
        r->castShadows = false;
    }
    UpdateLook();
}

void Spline::UpdateLook() {
    if (!palette_ || (SameColor(shownFill_, fillColor) && SameColor(shownOutline_, outlineColor))) return;
    palette_->SetPixel(0, 0, fillColor);
    palette_->SetPixel(1, 0, outlineColor);
    material_->blend = fillColor.a < 1 || outlineColor.a < 1 ? BlendMode::Alpha : BlendMode::Opaque;
    shownFill_ = fillColor;
    shownOutline_ = outlineColor;
}

void Spline::LateUpdate() {
    UpdateLook();
    // The points are in world space: a moved object needs a new local mesh too.
    if (dirty_ || transform().localToWorldMatrix() != builtFor_) Rebuild();
}

void Spline::Rebuild() {
    dirty_ = false;
    builtFor_ = transform().localToWorldMatrix();
    auto* filter = GetComponent<MeshFilter>();
    if (!filter) return;
    std::vector<Vector3> curve = Sample();
    for (Vector3& p : curve) p = transform().InverseTransformPoint(p);

    std::vector<Vector3> vertices;
    std::vector<Vector2> uvs;
    std::vector<std::uint32_t> indices;
    auto vertex = [&](const Vector3& p, const Vector2& uv) {
        vertices.push_back(p);
        uvs.push_back(uv);
        return static_cast<std::uint32_t>(vertices.size() - 1);
    };
    const std::size_t k = curve.size();
    // The fill is a fan from the middle of the samples: right for the star-shaped outlines a
    // spline of a few points makes.
    if (closed_ && k >= 3) {
        Vector3 middle(0);
        for (const Vector3& p : curve) middle += p;
        std::uint32_t c = vertex(middle / static_cast<float>(k), FILL_UV);
        std::uint32_t first = static_cast<std::uint32_t>(vertices.size());
        for (const Vector3& p : curve) vertex(p, FILL_UV);
        for (std::uint32_t i = 0; i < k; ++i)
            indices.insert(indices.end(), {c, first + (i + 1) % static_cast<std::uint32_t>(k), first + i});
    }
    // The outline: a band of outlineWidth across the curve in the object's x-y plane.
    if (outlineWidth > 0 && k >= 2) {
        const float half = outlineWidth * 0.5f;
        Vector2 side(0, 0);
        const std::size_t rows = closed_ ? k + 1 : k;  // a closed band comes back to its start
        std::uint32_t first = static_cast<std::uint32_t>(vertices.size());
        for (std::size_t r = 0; r < rows; ++r) {
            std::size_t i = r % k;
            std::size_t prev = closed_ ? (i + k - 1) % k : (i == 0 ? 0 : i - 1);
            std::size_t next = closed_ ? (i + 1) % k : std::min(i + 1, k - 1);
            Vector2 tangent(curve[next].x - curve[prev].x, curve[next].y - curve[prev].y);
            float len = std::sqrt(tangent.x * tangent.x + tangent.y * tangent.y);
            // Repeated points have no direction: keep the previous side.
            if (len > 1e-6f) side = Vector2(-tangent.y, tangent.x) / len;
            Vector3 across(side.x * half, side.y * half, 0);
            Vector3 lift(0, 0, -OUTLINE_LIFT);
            vertex(curve[i] - across + lift, OUTLINE_UV);
            vertex(curve[i] + across + lift, OUTLINE_UV);
        }
        for (std::uint32_t r = 0; r + 1 < rows; ++r) {
            std::uint32_t a = first + 2 * r;
            indices.insert(indices.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
        }
    }
    // The filter's own mesh is refilled in place, so the renderer keeps one buffer for it.
    filter->mesh().Set(std::move(vertices), {}, std::move(uvs), std::move(indices));
}

} // namespace engine
