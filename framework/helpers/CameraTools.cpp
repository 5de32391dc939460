/*
 * Projects a world point into the viewport and tests it there.
 */
#include "framework/helpers/CameraTools.h"

namespace Orvane::Helpers {

bool CameraTools::IsInCameraViewport(const engine::Camera& camera, const engine::Vector3& point, float padding) {
    const engine::Vector3 vp = camera.WorldToViewportPoint(point);
    // With padding 0.1, x = 1.05 passes and x = 1.2 fails.
    return vp.z > 0 && vp.x > -padding && vp.y > -padding && vp.x < 1 + padding && vp.y < 1 + padding;
}

} // namespace Orvane::Helpers
