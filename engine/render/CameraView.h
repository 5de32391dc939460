#pragma once
// A perspective camera as numbers: where it is, where it looks, how wide, and the conversions
// between world, viewport and screen points. Left-handed: the camera looks along its local +z
// with +x to the right of the picture and +y up.
#include "engine/core/Math.h"

#include <array>

namespace engine {

/// A half-line from `origin` along the unit vector `direction`.
struct Ray {
    Vector3 origin{0};
    Vector3 direction{0, 0, 1};
    /// The point `distance` world units along the ray.
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

/// Camera placement and lens. Viewport points run from (0,0) at the top-left of the picture to
/// (1,1) at the bottom-right; screen points are the same in pixels, y down, exactly as pointer
/// positions and the overlay count them. In both, z is the distance in world units in front of
/// the camera, measured along its forward axis.
struct CameraView {
    Vector3 position{0};
    Quaternion rotation{1, 0, 0, 0};
    /// Vertical field of view in degrees, usually 60.
    float fieldOfView = 60.0f;
    /// Distances of the near and far clipping planes in world units.
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    /// Size of the picture in pixels; sets the aspect ratio and the screen point scale.
    Vector2 pixelSize{1280, 720};

    Vector3 Forward() const { return rotation * Vector3(0, 0, 1); }
    Vector3 Right() const { return rotation * Vector3(1, 0, 0); }
    Vector3 Up() const { return rotation * Vector3(0, 1, 0); }
    /// Width over height of the picture (1 when the size is degenerate).
    float Aspect() const;

    /// World to camera space (x right, y up, z forward).
    Matrix4 View() const;
    /// Camera space to clip space, OpenGL depth range (-1..1).
    Matrix4 Projection() const;
    Matrix4 ViewProjection() const { return Projection() * View(); }

    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 ScreenToViewportPoint(const Vector3& screen) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
    /// The ray from the near plane through a viewport point (x, y; z is ignored).
    Ray ViewportPointToRay(const Vector3& viewport) const;
    /// The ray from the near plane through a screen point in pixels (x, y; z is ignored).
    Ray ScreenPointToRay(const Vector3& screen) const;

    /// Places the camera so it looks at `target` with its up as close to `up` as possible.
    void LookAt(const Vector3& target, const Vector3& up = Vectors::up);
};

/// The six planes of a view-projection matrix (a, b, c, d with the normal pointing inside).
struct Frustum {
    std::array<Vector4, 6> planes;
    /// Planes of `viewProjection` (OpenGL clip conventions).
    static Frustum FromMatrix(const Matrix4& viewProjection);
    /// False only when the sphere lies entirely outside one plane.
    bool IntersectsSphere(const Vector3& center, float radius) const;
};

} // namespace engine
