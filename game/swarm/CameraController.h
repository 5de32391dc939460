#pragma once
// CameraController: the gameplay camera's position and look-at springs.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/inject/Injections.h"
#include "engine/render/Camera.h"
#include "game/swarm/ICameraController.h"

/// Carries the camera towards a target position and turns it to a look-at point that follows its
/// own target, each on a damped spring advanced every physics step. Others only set the targets.
/// Targets and placements that are not finite are refused (warned about once), so a NaN from
/// elsewhere never reaches the camera.
class CameraController : public engine::Component, public ICameraController {
public:
    /// Angular frequency of the position spring, radians per second.
    float AngularFrequency = 10;
    /// Damping ratio of the position spring (below 1 it overshoots and swings).
    float Damping = 0.1f;
    /// Angular frequency of the look-at spring.
    float LAAngularFrequency = 10;
    /// Damping ratio of the look-at spring.
    float LADamping = 0.1f;

    /// Method injection: the camera this controller moves.
    void Construct(engine::Ref<engine::Camera> camera);
    /// Places the camera at `pos` at once and stops the position spring there; targets untouched.
    void SetPos(const engine::Vector3& pos);
    /// Where the position spring pulls the camera.
    void SetTargetPos(const engine::Vector3& pos);
    /// Where the look-at spring pulls the look-at point (the camera turns only at the next step).
    void LookAt(const engine::Vector3& pos);

    /// The camera moved, or nullptr before Construct or once it is gone.
    engine::Camera* camera() const { return _camera.Get(); }
    /// The position spring's current position and target.
    engine::Vector3 Position() const { return position; }
    engine::Vector3 TargetPos() const { return targetPos; }
    /// The point the camera faces and the look-at spring's target.
    engine::Vector3 LookAtPosition() const { return laPosition; }
    engine::Vector3 LookAtTarget() const { return laTargetPos; }

    /// One spring step of the physics step's length, in every game state.
    void FixedUpdate() override;

    static void DeclareInjection(engine::Injections<CameraController>& i);

private:
    void UpdateTransform(float dt);
    bool Accept(const engine::Vector3& v, const char* what);

    engine::Ref<engine::Camera> _camera;
    engine::Vector3 velocity{0};
    engine::Vector3 position{0};
    engine::Vector3 targetPos{0};
    engine::Vector3 laVelocity{0};
    engine::Vector3 laPosition{0};
    engine::Vector3 laTargetPos{0};
    bool warned_ = false;
};
