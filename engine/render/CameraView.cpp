/*
 * Turns world points into picture points and back for one camera, and cuts a view-projection
 * matrix into planes for sphere tests. The way out multiplies by View() and Projection() and
 * divides by w; the way back needs no inverse matrix, since field of view, aspect and depth
 * rebuild the point directly. Screen conversions are the viewport ones scaled by pixelSize.
 */
#include "engine/render/CameraView.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

float CameraView::Aspect() const {
    return pixelSize.x > 0 && pixelSize.y > 0 ? pixelSize.x / pixelSize.y : 1.0f;
}

Matrix4 CameraView::View() const {
    // The inverse of the camera's rigid placement; its local axes are already those of view space.
    Matrix4 r = glm::mat4_cast(glm::conjugate(glm::normalize(rotation)));
    return r * glm::translate(Matrix4(1.0f), -position);
}

Matrix4 CameraView::Projection() const {
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), Aspect(), nearClip, farClip);
}

Vector3 CameraView::WorldToViewportPoint(const Vector3& world) const {
    Vector4 v = View() * Vector4(world, 1.0f);
    Vector4 clip = Projection() * v;
    // Points on the camera plane have no picture position; keep them finite.
    float w = std::abs(clip.w) > 1e-20f ? clip.w : 1e-20f;
    // Picture y runs down, clip-space y up.
    return {clip.x / w * 0.5f + 0.5f, 0.5f - clip.y / w * 0.5f, v.z};
}

Vector3 CameraView::ViewportToWorldPoint(const Vector3& vp) const {
    // t is half the picture's height at distance 1. With 60 degrees, 1280 x 720 and depth 10, t is
    // about 0.577, so the top-right corner (1, 0) lies about 10.26 to the right and 5.77 up.
    float t = std::tan(glm::radians(fieldOfView) * 0.5f);
    Vector3 local((vp.x * 2 - 1) * vp.z * t * Aspect(), (1 - vp.y * 2) * vp.z * t, vp.z);
    return position + glm::normalize(rotation) * local;
}

Vector3 CameraView::WorldToScreenPoint(const Vector3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 CameraView::ScreenToWorldPoint(const Vector3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Vector3 CameraView::ScreenToViewportPoint(const Vector3& s) const {
    return {pixelSize.x > 0 ? s.x / pixelSize.x : 0.0f, pixelSize.y > 0 ? s.y / pixelSize.y : 0.0f, s.z};
}

Vector3 CameraView::ViewportToScreenPoint(const Vector3& v) const {
    return {v.x * pixelSize.x, v.y * pixelSize.y, v.z};
}

Ray CameraView::ViewportPointToRay(const Vector3& viewport) const {
    // nearClip must be above zero: at zero this point is the eye itself and gives no direction.
    Vector3 nearPoint = ViewportToWorldPoint({viewport.x, viewport.y, nearClip});
    return {nearPoint, Normalized(nearPoint - position)};
}

Ray CameraView::ScreenPointToRay(const Vector3& screen) const {
    return ViewportPointToRay(ScreenToViewportPoint(screen));
}

void CameraView::LookAt(const Vector3& target, const Vector3& up) {
    if (target == position) return;
    rotation = LookRotation(target - position, up);
}

Frustum Frustum::FromMatrix(const Matrix4& m) {
    // Rows of the matrix (GLM is column-major).
    Vector4 r0(m[0][0], m[1][0], m[2][0], m[3][0]);
    Vector4 r1(m[0][1], m[1][1], m[2][1], m[3][1]);
    Vector4 r2(m[0][2], m[1][2], m[2][2], m[3][2]);
    Vector4 r3(m[0][3], m[1][3], m[2][3], m[3][3]);
    // Inside means -w <= x, y, z <= w in clip space; each row sum or difference turns one of these
    // six bounds into a plane.
    Frustum f{{r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2}};
    for (Vector4& p : f.planes) {
        // With unit normals the plane equation gives a distance that can be compared with a
        // radius.
        float len = glm::length(Vector3(p));
        if (len > 0) p /= len;
    }
    return f;
}

bool Frustum::IntersectsSphere(const Vector3& c, float radius) const {
    for (const Vector4& p : planes)
        if (glm::dot(Vector3(p), c) + p.w < -radius) return false;
    return true;
}

} // namespace engine
