/*
 * Eases a camera towards a place beside its target and keeps it facing a look-at point. Start and
 * Update both take their goal from Wanted and leave the camera alone when there is none or the
 * goal is not finite; Start jumps there, Update goes part of the way. curLookPoint carries the
 * facing from frame to frame.
 */
#include "game/swarm/SimpleCameraController.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "framework/helpers/Maths.h"

#include <cmath>

namespace {

bool Finite(const engine::Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Exact at both ends: a fraction of 1 lands on `to`, 0 stays on `from`.
engine::Vector3 Blend(const engine::Vector3& from, const engine::Vector3& to, float fraction) {
    return from * (1 - fraction) + to * fraction;
}

} // namespace

engine::Camera* SimpleCameraController::activeCamera() const {
    if (engine::Camera* c = camera.Get()) return c;
    return engine::Camera::Main(engine());
}

SimpleCameraController::Placement SimpleCameraController::Wanted() const {
    const engine::Transform* t = target.Get();
    if (!t) return {engine::Vector3(0), engine::Vectors::forward};
    engine::Vector3 p = t->position();
    // Both offsets are added unrotated, so a turning target does not swing the camera round: a
    // target at (0, 0, 5) with offset (10, 10, -10) gives (10, 10, -5).
    return {p + offset, p + lookAtOffset};
}

void SimpleCameraController::Start() {
    if (!setInstantAtStart) return;
    engine::Camera* cam = activeCamera();
    Placement wanted = Wanted();
    if (!cam || !Finite(wanted.position) || !Finite(wanted.lookAt)) return;
    cam->transform().SetPosition(wanted.position);
    cam->transform().LookAt(wanted.lookAt);
    // Without this a blended look-at point would start from its initial (0, 0, 1) and sweep across
    // to the target.
    curLookPoint = wanted.lookAt;
}

void SimpleCameraController::Update() {
    engine::Camera* cam = activeCamera();
    Placement wanted = Wanted();
    // A target thrown to infinity (or NaN) must not take the camera with it for good.
    if (!cam || !Finite(wanted.position) || !Finite(wanted.lookAt)) return;
    engine::Transform& t = cam->transform();
    const float dt = engine().time().deltaTime();
    // With lerpAmount 0.1 at 60 frames a second, a gap of 10 shrinks to 9, then 8.1.
    t.SetPosition(Blend(t.position(), wanted.position, Maths::PerFrameFraction(lerpAmount, dt)));
    if (lerpLookPoint) curLookPoint = Blend(curLookPoint, wanted.lookAt, Maths::PerFrameFraction(lerpLookPointAmount, dt));
    else curLookPoint = wanted.lookAt;
    // Comes after the move, because the direction to the point depends on where the camera now
    // stands.
    t.LookAt(curLookPoint);
}
