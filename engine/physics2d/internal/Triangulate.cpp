// Ear clipping: Box2D only takes convex polygons of up to 8 points, outlines may be concave.
#include "engine/physics2d/internal/Box2DWorld.h"

#include <cmath>

namespace engine {
namespace {

float Cross(const Vector2& a, const Vector2& b, const Vector2& c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

bool Inside(const Vector2& a, const Vector2& b, const Vector2& c, const Vector2& p) {
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

// Smaller than this, Box2D cannot make a polygon of a triangle.
constexpr float MIN_AREA = 1e-6f;
// Box2D welds corners closer than half its linear slop and aborts on what is left of the triangle.
constexpr float MIN_SIDE = 0.5f * b2_linearSlop;

bool Solid(const Vector2& a, const Vector2& b, const Vector2& c) {
    auto apart = [](const Vector2& p, const Vector2& q) {
        Vector2 d = p - q;
        return glm::dot(d, d) >= MIN_SIDE * MIN_SIDE;
    };
    return std::abs(Cross(a, b, c)) * 0.5f > MIN_AREA && apart(a, b) && apart(b, c) && apart(c, a);
}

} // namespace

std::vector<std::vector<Vector2>> Triangulate(const std::vector<Vector2>& outline) {
    std::vector<std::vector<Vector2>> out;
    std::size_t n = outline.size();
    if (n < 3) return out;
    float area = 0;
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) area += outline[j].x * outline[i].y - outline[i].x * outline[j].y;
    std::vector<std::size_t> ring(n);
    for (std::size_t i = 0; i < n; ++i) ring[i] = area > 0 ? i : n - 1 - i;
    // Each pass clips one ear; a polygon that is not simple runs out of ears and stops.
    std::size_t guard = 2 * n;
    std::size_t v = ring.size() - 1;
    while (ring.size() > 2 && guard-- > 0) {
        std::size_t m = ring.size();
        std::size_t u = v % m, w;
        v = (u + 1) % m;
        w = (v + 1) % m;
        const Vector2 &A = outline[ring[u]], &B = outline[ring[v]], &C = outline[ring[w]];
        if (Cross(A, B, C) <= 0) continue;
        bool ear = true;
        for (std::size_t k = 0; k < m && ear; ++k)
            if (k != u && k != v && k != w && Inside(A, B, C, outline[ring[k]])) ear = false;
        if (!ear) continue;
        if (Solid(A, B, C)) out.push_back({A, B, C});
        ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(v));
        guard = 2 * ring.size();
    }
    return out;
}

} // namespace engine
