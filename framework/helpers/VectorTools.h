#pragma once
// Everyday vector arithmetic for 3- and 2-vectors. Every operation returns a new value.
#include "engine/core/Math.h"

#include <vector>

/// Component replacement, swizzles, clamps and small geometry on vectors.
class VectorTools {
public:
    VectorTools() = delete;

    /// `v` with x replaced.
    static engine::Vector3 SetX(const engine::Vector3& v, float value);
    /// `v` with y replaced.
    static engine::Vector3 SetY(const engine::Vector3& v, float value);
    /// `v` with z replaced.
    static engine::Vector3 SetZ(const engine::Vector3& v, float value);
    static engine::Vector3 SetXY(const engine::Vector3& v, float x, float y);
    static engine::Vector3 SetXZ(const engine::Vector3& v, float x, float z);
    static engine::Vector3 SetYZ(const engine::Vector3& v, float y, float z);
    /// (v.x, v.y).
    static engine::Vector2 xy(const engine::Vector3& v);
    /// (v.x, v.z).
    static engine::Vector2 xz(const engine::Vector3& v);
    /// (v.y, v.z).
    static engine::Vector2 yz(const engine::Vector3& v);
    /// `v` with x clamped: below `a` gives `a`, else above `b` gives `b` (so a > b is not an error).
    static engine::Vector3 ClampX(const engine::Vector3& v, float a, float b);
    static engine::Vector3 ClampY(const engine::Vector3& v, float a, float b);
    static engine::Vector3 ClampZ(const engine::Vector3& v, float a, float b);
    /// v + (other − v)·t with t clamped to [0, 1].
    static engine::Vector3 LerpTo(const engine::Vector3& v, const engine::Vector3& other, float t);
    /// The unit vector v × up (world up by default); (−1, 0, 0) for forward. A zero `v` logs the
    /// warning "LeftNormal called for zero vector" and gives the zero vector.
    static engine::Vector3 LeftNormal(const engine::Vector3& v, const engine::Vector3& up = engine::Vectors::up);
    /// `point` projected on the line through the origin along `axisDirection` (normalised first
    /// unless `isNormalized`).
    static engine::Vector3 NearestPointOnAxis(const engine::Vector3& axisDirection, const engine::Vector3& point,
                                              bool isNormalized = false);
    /// `point` projected on the line through `pointOnLine` along `lineDirection`.
    static engine::Vector3 NearestPointOnLine(const engine::Vector3& lineDirection, const engine::Vector3& point,
                                              const engine::Vector3& pointOnLine, bool isNormalized = false);
    /// The candidate nearest to `position`, the earlier on ties; zero for no candidates.
    static engine::Vector3 GetClosestPoint(const engine::Vector3& position,
                                           const std::vector<engine::Vector3>& otherPositions);
    /// True when dot(forward, point) is strictly above 0.
    static bool IsInForwardHemisphere(const engine::Vector3& forward, const engine::Vector3& point);

    /// `v` with x replaced.
    static engine::Vector2 SetX(const engine::Vector2& v, float value);
    /// `v` with y replaced.
    static engine::Vector2 SetY(const engine::Vector2& v, float value);
    /// (x, y).
    static engine::Vector2 SetXY(const engine::Vector2& v, float x, float y);
    /// v + (other − v)·t with t clamped to [0, 1].
    static engine::Vector2 LerpTo(const engine::Vector2& v, const engine::Vector2& other, float t);
    /// (v.x, 0, v.y): the 2-vector laid in the horizontal plane.
    static engine::Vector3 x_y(const engine::Vector2& v);
    /// (0, v.x, v.y).
    static engine::Vector3 _xy(const engine::Vector2& v);
    /// (v.x, v.y, 0).
    static engine::Vector3 xy_(const engine::Vector2& v);
};
