#pragma once
// Triangulator: ear clipping of a simple polygon outline into triangles.
#include "engine/core/Math.h"

#include <vector>

namespace Orvane::Helpers {

/// Pure functions without state. Outlines are 2D points in order, either way round.
class Triangulator {
public:
    /// Triangle corner indices into `points`, three per triangle, each triangle clockwise (x right,
    /// y up), the last ear found first. Always returns: fewer than 3 points give none, and an
    /// outline that is not simple (self-intersecting, all collinear) gives the triangles found
    /// before no ear was left to cut.
    static std::vector<int> Triangulate(const std::vector<engine::Vector2>& points);
    /// Signed area of the closed outline: positive counter-clockwise (x right, y up); 0 without points.
    static float Area(const std::vector<engine::Vector2>& points);
    /// Whether P lies inside triangle A, B, C (counter-clockwise) or on its edges.
    static bool InsideTriangle(const engine::Vector2& A, const engine::Vector2& B, const engine::Vector2& C,
                               const engine::Vector2& P);

private:
    static bool Snip(const std::vector<engine::Vector2>& points, int u, int v, int w, int n, const std::vector<int>& V);
};

} // namespace Orvane::Helpers
