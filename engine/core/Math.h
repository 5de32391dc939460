#pragma once
// Vectors, quaternions and colours of the world: y up, track along +z, x sideways.
// A positive rotation about +y turns +z towards +x (the engine's left-handed convention).
#include <cmath>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

/// An RGBA colour, each channel 0..1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    friend constexpr bool operator==(const Color&, const Color&) = default;
    /// As a GLM vector (r, g, b, a).
    glm::vec4 ToVec4() const { return {r, g, b, a}; }
};

namespace Vectors {
inline constexpr Vector3 zero{0, 0, 0};
inline constexpr Vector3 one{1, 1, 1};
inline constexpr Vector3 up{0, 1, 0};
inline constexpr Vector3 down{0, -1, 0};
inline constexpr Vector3 forward{0, 0, 1};
inline constexpr Vector3 back{0, 0, -1};
inline constexpr Vector3 right{1, 0, 0};
inline constexpr Vector3 left{-1, 0, 0};
} // namespace Vectors

/// The unit vector along v, or zero when |v| is below 0.00001.
inline Vector3 Normalized(const Vector3& v) {
    float m = glm::length(v);
    return m > 1e-5f ? v / m : Vector3(0);
}

/// The unit vector along v, or zero when |v| is below 0.00001.
inline Vector2 Normalized(const Vector2& v) {
    float m = glm::length(v);
    return m > 1e-5f ? v / m : Vector2(0);
}

/// Vector equality within 0.00001 of squared distance, as the game compares positions.
inline bool Approximately(const Vector3& a, const Vector3& b) {
    Vector3 d = a - b;
    return glm::dot(d, d) < 9.99999944e-11f;
}

/// Rotation from Euler angles in degrees, applied z, then x, then y (roll, pitch, yaw).
inline Quaternion EulerDegrees(const Vector3& degrees) {
    Vector3 r = glm::radians(degrees);
    return glm::angleAxis(r.y, Vector3(0, 1, 0)) * glm::angleAxis(r.x, Vector3(1, 0, 0)) *
           glm::angleAxis(r.z, Vector3(0, 0, 1));
}

/// Rotation by `degrees` about `axis`.
inline Quaternion AngleAxis(float degrees, const Vector3& axis) {
    return glm::angleAxis(glm::radians(degrees), Normalized(axis));
}

/// Rotation whose forward (+z) points along `forward` with its up as close to `up` as possible.
inline Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vectors::up) {
    Vector3 z = Normalized(forward);
    if (z == Vector3(0)) return Quaternion(1, 0, 0, 0);
    Vector3 x = glm::cross(up, z);
    // Looking straight along `up`: any up across the view will do.
    if (glm::dot(x, x) < 1e-12f) x = glm::cross(std::abs(z.y) < 0.999f ? Vector3(0, 1, 0) : Vector3(0, 0, -1), z);
    x = glm::normalize(x);
    Vector3 y = glm::cross(z, x);
    return glm::quat_cast(glm::mat3(x, y, z));
}

} // namespace engine
