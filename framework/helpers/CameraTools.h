#pragma once
// Whether a world point shows in a camera's picture.
#include "engine/core/Math.h"
#include "engine/render/Camera.h"

namespace Orvane::Helpers {

/// Camera tests.
class CameraTools {
public:
    CameraTools() = delete;

    /// True when `point` is in front of `camera` and inside its viewport grown by `padding` on
    /// every side (0 to 1 across the view; every comparison strict, so the border is outside).
    static bool IsInCameraViewport(const engine::Camera& camera, const engine::Vector3& point, float padding);
};

} // namespace Orvane::Helpers
