#pragma once
// Camera: the eye the scene is drawn from, and conversions between world, screen and viewport.
#include "engine/core/Component.h"
#include "engine/render/CameraView.h"
#include "engine/render/FrameData.h"

namespace engine {

/// A perspective camera looking along its object's +z. Screen points are pixels with y down
/// from the top-left corner (as pointer positions); viewport points are the same in 0..1; z is
/// the distance in front of the camera in world units.
class Camera : public Component {
public:
    enum class ClearFlags {
        SolidColor, ///< the background colour fills the picture
        Sky,        ///< a vertical gradient from skyBottom to skyTop
    };

    /// Vertical field of view in degrees, usually 60.
    float fieldOfView = 60;
    /// Nearest and farthest distance drawn, in world units.
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    ClearFlags clearFlags = ClearFlags::Sky;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1};
    Color skyTop{0.35f, 0.6f, 0.95f, 1};
    Color skyBottom{0.85f, 0.92f, 1, 1};
    /// Counted among the cameras Main() looks through.
    Camera();
    ~Camera() override;

    /// Marks the scene's main camera; the first active, enabled camera so marked is Main().
    bool isMain = true;

    /// The main camera of the loaded scenes, or nullptr when none is active and enabled.
    static Camera* Main(Engine& engine);
    /// Main() of the live engine, or nullptr when there is no engine.
    static Camera* main();

    /// Placement and lens as numbers, sized to the screen.
    CameraView View() const;
    /// Size of the picture in pixels: the window's, or 720 x 1280 headless.
    Vector2 ScreenSize() const;
    float aspect() const;
    /// What is drawn where nothing is.
    Background GetBackground() const;

    Vector3 WorldToScreenPoint(const Vector3& world) const { return View().WorldToScreenPoint(world); }
    Vector3 ScreenToWorldPoint(const Vector3& screen) const { return View().ScreenToWorldPoint(screen); }
    Vector3 WorldToViewportPoint(const Vector3& world) const { return View().WorldToViewportPoint(world); }
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const { return View().ViewportToWorldPoint(viewport); }
    Vector3 ScreenToViewportPoint(const Vector3& screen) const { return View().ScreenToViewportPoint(screen); }
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const { return View().ViewportToScreenPoint(viewport); }
    Ray ScreenPointToRay(const Vector3& screen) const { return View().ScreenPointToRay(screen); }
    Ray ViewportPointToRay(const Vector3& viewport) const { return View().ViewportPointToRay(viewport); }
};

} // namespace engine
