#pragma once
// SimpleCameraController: a camera that blends towards an offset from a target object.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/swarm/ICameraController.h"

/// Moves the camera towards target + offset by a fixed fraction of the way per 60th of a second of
/// game time, the same path at any frame rate (no springs), and turns it to target + lookAtOffset,
/// blended too when asked. Without a target it heads for the origin looking along +z.
class SimpleCameraController : public engine::Component, public ICameraController {
public:
    /// The camera to move; none means the scene's main camera.
    engine::Ref<engine::Camera> camera;
    /// The object followed; none keeps the camera on the origin.
    engine::Ref<engine::Transform> target;
    /// Look-at point relative to the target.
    engine::Vector3 lookAtOffset{0};
    /// Camera position relative to the target.
    engine::Vector3 offset{10, 10, -10};
    /// Jump to the position before the first frame.
    bool setInstantAtStart = true;
    /// Fraction of the remaining way covered per frame at 60 frames a second (clamped to 0..1).
    float lerpAmount = 0.1f;
    /// Blend the look-at point as well.
    bool lerpLookPoint = false;
    /// Fraction of the way the look-at point covers per frame at 60 frames a second (clamped to 0..1).
    float lerpLookPointAmount = 0.1f;

    /// `camera` when set, otherwise the scene's main camera (nullptr when there is none).
    engine::Camera* activeCamera() const;
    /// The look-at point the camera faces now.
    engine::Vector3 CurrentLookPoint() const { return curLookPoint; }

    /// The jump to the position, when setInstantAtStart.
    void Start() override;
    /// One blend step.
    void Update() override;

private:
    struct Placement {
        engine::Vector3 position;
        engine::Vector3 lookAt;
    };
    Placement Wanted() const;

    engine::Vector3 curLookPoint{0, 0, 1};
};
