#pragma once
// ICameraController: marks the components that move the scene's camera.

/// Carried by CameraController and SimpleCameraController; it has no members.
class ICameraController {
public:
    virtual ~ICameraController() = default;
};
