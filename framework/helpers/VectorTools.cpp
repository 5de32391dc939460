/*
 * Stateless vector helpers that build their results from the arguments alone. The component
 * setters, swizzles and clamps rearrange or limit single components, while the geometric ones rest
 * on dot and cross products. Two small local functions hold the clamping shared by the 3- and
 * 2-vector versions.
 */
#include "framework/helpers/VectorTools.h"

#include "engine/core/Log.h"

#include <limits>

using engine::Vector2;
using engine::Vector3;

namespace {

float Clamp01(float t) { return t < 0 ? 0.0f : t > 1 ? 1.0f : t; }

// The lower bound is tested first, which decides the outcome for swapped bounds: with a = 5 and b
// = 2, a value of 3 gives 5 and a value of 6 gives 2.
float ClampAB(float value, float a, float b) {
    if (value < a) return a;
    if (value > b) return b;
    return value;
}

} // namespace

Vector3 VectorTools::SetX(const Vector3& v, float value) { return {value, v.y, v.z}; }
Vector3 VectorTools::SetY(const Vector3& v, float value) { return {v.x, value, v.z}; }
Vector3 VectorTools::SetZ(const Vector3& v, float value) { return {v.x, v.y, value}; }
Vector3 VectorTools::SetXY(const Vector3& v, float x, float y) { return {x, y, v.z}; }
Vector3 VectorTools::SetXZ(const Vector3& v, float x, float z) { return {x, v.y, z}; }
Vector3 VectorTools::SetYZ(const Vector3& v, float y, float z) { return {v.x, y, z}; }
Vector2 VectorTools::xy(const Vector3& v) { return {v.x, v.y}; }
Vector2 VectorTools::xz(const Vector3& v) { return {v.x, v.z}; }
Vector2 VectorTools::yz(const Vector3& v) { return {v.y, v.z}; }
Vector3 VectorTools::ClampX(const Vector3& v, float a, float b) { return {ClampAB(v.x, a, b), v.y, v.z}; }
Vector3 VectorTools::ClampY(const Vector3& v, float a, float b) { return {v.x, ClampAB(v.y, a, b), v.z}; }
Vector3 VectorTools::ClampZ(const Vector3& v, float a, float b) { return {v.x, v.y, ClampAB(v.z, a, b)}; }

Vector3 VectorTools::LerpTo(const Vector3& v, const Vector3& other, float t) { return v + (other - v) * Clamp01(t); }

Vector3 VectorTools::LeftNormal(const Vector3& v, const Vector3& up) {
    if (engine::Approximately(v, Vector3(0))) engine::Log::Warning("LeftNormal called for zero vector");
    // The operand order picks the side: up × v would point the opposite way.
    return engine::Normalized(glm::cross(v, up));
}

Vector3 VectorTools::NearestPointOnAxis(const Vector3& axisDirection, const Vector3& point, bool isNormalized) {
    const Vector3 dir = isNormalized ? axisDirection : engine::Normalized(axisDirection);
    // For direction (1, 0, 0) and point (3, 4, 0) the dot is 3 and the result (3, 0, 0). The
    // direction enters twice, so one of length 2 passed as normalized would scale the result by 4.
    return dir * glm::dot(point, dir);
}

Vector3 VectorTools::NearestPointOnLine(const Vector3& lineDirection, const Vector3& point, const Vector3& pointOnLine,
                                        bool isNormalized) {
    const Vector3 dir = isNormalized ? lineDirection : engine::Normalized(lineDirection);
    // The projection is done relative to pointOnLine and then shifted back. Along x through (0, 2,
    // 0), point (3, 5, 0) has offset (3, 3, 0), dot 3, and lands on (3, 2, 0).
    return pointOnLine + dir * glm::dot(point - pointOnLine, dir);
}

Vector3 VectorTools::GetClosestPoint(const Vector3& position, const std::vector<Vector3>& otherPositions) {
    Vector3 best(0);
    // Starting at infinity lets the first candidate at a finite distance win.
    float bestDistance = std::numeric_limits<float>::infinity();
    for (const Vector3& candidate : otherPositions) {
        const Vector3 d = candidate - position;
        // Squared distances order the same way as distances, so no square root is needed.
        const float distance = glm::dot(d, d);
        if (distance < bestDistance) {
            best = candidate;
            bestDistance = distance;
        }
    }
    return best;
}

bool VectorTools::IsInForwardHemisphere(const Vector3& forward, const Vector3& point) {
    // Only the sign matters, so neither vector has to be of unit length. The point is taken
    // relative to the origin; to test around an object, pass the offset from it.
    return glm::dot(forward, point) > 0;
}

Vector2 VectorTools::SetX(const Vector2& v, float value) { return {value, v.y}; }
Vector2 VectorTools::SetY(const Vector2& v, float value) { return {v.x, value}; }
// Both components are replaced, so the input vector is not read.
Vector2 VectorTools::SetXY(const Vector2&, float x, float y) { return {x, y}; }
Vector2 VectorTools::LerpTo(const Vector2& v, const Vector2& other, float t) { return v + (other - v) * Clamp01(t); }
Vector3 VectorTools::x_y(const Vector2& v) { return {v.x, 0, v.y}; }
Vector3 VectorTools::_xy(const Vector2& v) { return {0, v.x, v.y}; }
Vector3 VectorTools::xy_(const Vector2& v) { return {v.x, v.y, 0}; }
