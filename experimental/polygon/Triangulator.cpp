#include "experimental/polygon/Triangulator.h"

#include <algorithm>
#include <limits>

namespace Orvane::Helpers {
namespace {

float Cross(const engine::Vector2& a, const engine::Vector2& b) { return a.x * b.y - a.y * b.x; }

} // namespace

float Triangulator::Area(const std::vector<engine::Vector2>& points) {
    const int n = static_cast<int>(points.size());
    float sum = 0;
    for (int p = n - 1, q = 0; q < n; p = q++) sum += points[p].x * points[q].y - points[q].x * points[p].y;
    return sum * 0.5f;
}

bool Triangulator::InsideTriangle(const engine::Vector2& A, const engine::Vector2& B, const engine::Vector2& C,
                                  const engine::Vector2& P) {
    return Cross(C - B, P - B) >= 0 && Cross(B - A, P - A) >= 0 && Cross(A - C, P - C) >= 0;
}

bool Triangulator::Snip(const std::vector<engine::Vector2>& points, int u, int v, int w, int n, const std::vector<int>& V) {
    const engine::Vector2& A = points[V[u]];
    const engine::Vector2& B = points[V[v]];
    const engine::Vector2& C = points[V[w]];
    // Written as "not at least" so that a corner with a NaN coordinate is never an ear either.
    float turn = (B.x - A.x) * (C.y - A.y) - (B.y - A.y) * (C.x - A.x);
    if (!(turn >= std::numeric_limits<float>::denorm_min())) return false;
    for (int p = 0; p < n; ++p) {
        if (p == u || p == v || p == w) continue;
        if (InsideTriangle(A, B, C, points[V[p]])) return false;
    }
    return true;
}

std::vector<int> Triangulator::Triangulate(const std::vector<engine::Vector2>& points) {
    std::vector<int> result;
    const int n = static_cast<int>(points.size());
    if (n < 3) return result;
    // The ring always runs counter-clockwise.
    std::vector<int> V(static_cast<std::size_t>(n));
    const bool ccw = Area(points) > 0;
    for (int i = 0; i < n; ++i) V[i] = ccw ? i : n - 1 - i;

    int nv = n;
    // Every pass either cuts an ear (nv falls, the budget is renewed) or spends the budget, so the
    // loop ends for any outline.
    int budget = 2 * nv;
    for (int v = nv - 1; nv > 2;) {
        if (budget-- <= 0) break;  // no ear left: not a simple polygon; keep what was found
        int u = v < nv ? v : 0;
        v = u + 1 < nv ? u + 1 : 0;
        int w = v + 1 < nv ? v + 1 : 0;
        if (Snip(points, u, v, w, nv, V)) {
            result.insert(result.end(), {V[u], V[v], V[w]});
            V.erase(V.begin() + v);
            --nv;
            budget = 2 * nv;
        }
    }
    std::reverse(result.begin(), result.end());
    return result;
}

} // namespace Orvane::Helpers
