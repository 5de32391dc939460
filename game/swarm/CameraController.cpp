#include "game/swarm/CameraController.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "framework/helpers/Maths.h"

#include <cmath>

namespace {

bool Finite(const engine::Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// One step of a spring. Parameters no single-precision step can carry (an angular frequency whose
// square overflows, a negative damping that has blown the spring up) give no finite value; the
// stiff limit of the step is the target itself, so the spring lands there and stops.
bool Advance(engine::Vector3& value, engine::Vector3& velocity, const engine::Vector3& target, float damping,
             float frequency, float dt) {
    engine::Vector3 v = value, vel = velocity;
    Maths::NumericSpring(v, vel, target, damping, frequency, dt);
    if (Finite(v) && Finite(vel)) {
        value = v;
        velocity = vel;
        return true;
    }
    value = target;
    velocity = engine::Vector3(0);
    return false;
}

} // namespace

void CameraController::Construct(engine::Ref<engine::Camera> camera) { _camera = camera; }

bool CameraController::Accept(const engine::Vector3& v, const char* what) {
    if (Finite(v)) return true;
    if (!warned_) {
        engine::Log::Warning("CameraController on {}: {} is not a finite position; the camera keeps its course",
                             gameObject().name(), what);
        warned_ = true;
    }
    return false;
}

void CameraController::SetPos(const engine::Vector3& pos) {
    if (!Accept(pos, "the placement")) return;
    if (engine::Camera* cam = _camera.Get()) cam->transform().SetPosition(pos);
    position = pos;
    velocity = engine::Vector3(0);
}

void CameraController::SetTargetPos(const engine::Vector3& pos) {
    if (Accept(pos, "the target")) targetPos = pos;
}

void CameraController::LookAt(const engine::Vector3& pos) {
    if (Accept(pos, "the look-at target")) laTargetPos = pos;
}

void CameraController::FixedUpdate() { UpdateTransform(engine().time().deltaTime()); }

void CameraController::UpdateTransform(float dt) {
    bool ok = Advance(position, velocity, targetPos, Damping, AngularFrequency, dt);
    ok = Advance(laPosition, laVelocity, laTargetPos, LADamping, LAAngularFrequency, dt) && ok;
    if (!ok && !warned_) {
        engine::Log::Warning("CameraController on {}: the springs cannot step with these frequencies and dampings; "
                             "the camera jumps to its targets",
                             gameObject().name());
        warned_ = true;
    }
    engine::Camera* cam = _camera.Get();
    if (!cam) return;
    cam->transform().SetPosition(position);
    // Looking at its own position leaves the camera turned as it was (the engine's look-at).
    cam->transform().LookAt(laPosition, engine::Vectors::up);
}

void CameraController::DeclareInjection(engine::Injections<CameraController>& i) {
    i.Method("Construct", &CameraController::Construct);
}
